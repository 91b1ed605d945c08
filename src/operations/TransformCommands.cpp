#include "operations/TransformCommands.h"

void AlignShellByEdgeH(const ClusterDataList&) {}
void AlignShellByEdgeV(const ClusterDataList&) {}
void RotateByAngleCW(const ClusterDataList&, float) {}
void RotateByAngleCCW(const ClusterDataList&, float) {}
void ScaleByPercent(const ClusterDataList&, float, float) {}
void SortBySizeH(const ClusterDataList&, int, int) {}
void SortBySizeV(const ClusterDataList&, int, int) {}
void RotateToOptimal(const ClusterDataList&) {}
void PerformPlanar(const ClusterDataList&) {}
void PerformStraighten(const ClusterDataList&) {}
