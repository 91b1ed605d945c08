#pragma once

#include "sdk/core/Point.h"

/// Twice the signed area of the triangle: positive when `p` lies to the left of the line from `a` to `b`. In
/// double, so that neither slivers nor far-off triangles lose their sign.
inline double Orientation(Point2 a, Point2 b, Point2 p)
{
    return (double{b.x} - a.x) * (double{p.y} - a.y) - (double{b.y} - a.y) * (double{p.x} - a.x);
}

/// 1 to the left of that line, -1 to the right, 0 on it.
inline int SideOfLine(Point2 a, Point2 b, Point2 p)
{
    const double orientation = Orientation(a, b, p);
    return (orientation > 0) - (orientation < 0);
}
