#include "operations/ShellCommands.h"

void GetTexelDensityValue(const ClusterDataList&, int, float*) {}
void NormalizeUVShells(const ClusterDataList&, float, int) {}
void GroupClusters(const ClusterDataList&, int) {}
void SmoothByUVShells(const ClusterDataList&, float) {}
