#pragma once

#include "model/UVClusterData.h"

// Break and stitch work on the first object. The map vertices that they replace stay until the clean-up.

/// Cuts the map along the selected edges, or round the selected faces.
void BreakEdges(const ClusterDataList& objects, int channel);
/// Welds the map along the selected seams. With `snap` and the view open, a shell whose side of a seam is not
/// the selected one is first moved onto it.
void StitchEdges(const ClusterDataList& objects, int channel, bool snap);
/// Asks first; then repairs the meshes and their maps, and clears the undo history.
void PerformCleanUp(const ClusterDataList& objects);
