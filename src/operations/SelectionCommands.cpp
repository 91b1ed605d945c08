#include "operations/SelectionCommands.h"

void SelectBySmoothingGroups(const ClusterDataList&) {}
void SelectByMaterialIDs(const ClusterDataList&) {}
void SelectBySeams(const ClusterDataList&) {}
void SelectByAngle(const ClusterDataList&, float) {}
void SelectEdgeLoops(const ClusterDataList&) {}
void SelectEdgeRings(const ClusterDataList&) {}
void SelectByGroupID(const ClusterDataList&, int) {}
void SelectUVShells(const ClusterDataList&) {}
