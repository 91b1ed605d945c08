#pragma once

#include "model/UVCluster.h"
#include "model/UVTopology.h"

/// Finds the shells of `owner` by a breadth-first flood fill over the live, consistent faces, and measures
/// them. Reads none of the owner's tables, so it can run while they are being built.
Tab<std::unique_ptr<UVCluster>> FindShells(UVClusterData& owner, const MappedMesh& source);
