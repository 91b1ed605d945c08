#pragma once

#include "model/UVClusterData.h"

/// Turns, scales and moves each shell that lies across a seam from one of `selectedUVEdges` onto the selected
/// side. A shell that holds a selected side itself stays, as does one where either side has no length.
void SnapShellsToSeams(const UVClusterData& data, std::span<const int> selectedUVEdges);
