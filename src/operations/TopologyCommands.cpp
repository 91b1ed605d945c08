#include "operations/TopologyCommands.h"

void BreakEdges(const ClusterDataList&, int) {}
void StitchEdges(const ClusterDataList&, int, bool) {}
void PerformCleanUp(const ClusterDataList&) {}
