#pragma once

#include "model/UVClusterData.h"

/// Writes the mean of the shells' finite texel densities to `density`; without any, leaves it alone.
void GetTexelDensityValue(const ClusterDataList& objects, int textureSize, float* density);
/// Scales each shell about its centre to `density`.
void NormalizeUVShells(const ClusterDataList& objects, float density, int textureSize);
/// Gives `groupID` to every shell that has a selected face. Makes no undo entry.
void GroupClusters(const ClusterDataList& objects, int groupID);
/// Auto-smooths each shell on its own, so that every shell border is hard. Makes one undo entry an object.
void SmoothByUVShells(const ClusterDataList& objects, float degrees);
