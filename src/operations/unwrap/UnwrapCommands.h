#pragma once

#include "model/UVClusterData.h"

// Both keep the texel density of each shell that has one. With `guessHorizontal` the result is turned to lie
// along u.

/// Unfolds the shells a little further, as rigidly as possible.
void PerformARAP(const ClusterDataList& objects, bool guessHorizontal);
/// Lays the shells out afresh inside a circle or a square.
void PerformHarmonic(const ClusterDataList& objects, bool guessHorizontal, PullShape shape);
