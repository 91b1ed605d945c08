#pragma once

#include "support/MeshBuilders.h"

/// `count` lumpy shells of 20 triangles, of mixed sizes and proportions, turned and strewn over the unit
/// square so that they overlap. Their UV areas add up to `fill`. The same arguments give the same shells.
MeshRecipe IrregularShells(int count, float fill);
