#pragma once

#include "sdk/core/Point.h"

#include <vector>

/// Lets the host settle, runs its viewport callbacks into a window of its own, and returns the midpoint of
/// each line that they drew. Expects every line to be an orange overlay segment, and the window's state to be
/// as it was afterwards.
std::vector<Point3> DrawnSeamLines();
