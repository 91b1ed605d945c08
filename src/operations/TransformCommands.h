#pragma once

#include "model/UVClusterData.h"

/// These turn each shell by at most a quarter turn, so that its selected edges run along u or along v.
void AlignShellByEdgeH(const ClusterDataList& objects);
void AlignShellByEdgeV(const ClusterDataList& objects);

/// These turn or scale each selected shell about its own centre.
void RotateByAngleCW(const ClusterDataList& objects, float degrees);
void RotateByAngleCCW(const ClusterDataList& objects, float degrees);
void ScaleByPercent(const ClusterDataList& objects, float xPercent, float yPercent);

/// These line the shells up from the origin, `padding` pixels apart, those that fill their box worst first.
void SortBySizeH(const ClusterDataList& objects, int padding, int textureSize);
void SortBySizeV(const ClusterDataList& objects, int padding, int textureSize);

void RotateToOptimal(const ClusterDataList& objects);
/// Projects each shell along its mean normal, in object units.
void PerformPlanar(const ClusterDataList& objects);
/// Makes each shell that is a grid of quads a rectangle at the origin, at the texel density that it had.
void PerformStraighten(const ClusterDataList& objects);
