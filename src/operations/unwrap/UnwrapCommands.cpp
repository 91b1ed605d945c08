#include "operations/unwrap/UnwrapCommands.h"

void PerformARAP(const ClusterDataList&, bool) {}
void PerformHarmonic(const ClusterDataList&, bool, PullShape) {}
