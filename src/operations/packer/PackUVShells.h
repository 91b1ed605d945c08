#pragma once

#include "model/UVClusterData.h"

/// Lays shells out in the unit square, `padding` pixels apart on a canvas of `resolution` pixels each way,
/// without scaling them. With `packSelected` and one object only its selected shells move, round the others.
/// A shell that fits nowhere goes to the origin. The view must be open.
void PackUVShells(const ClusterDataList& objects, int resolution, int padding, int threadCount,
                  bool packSelected);
