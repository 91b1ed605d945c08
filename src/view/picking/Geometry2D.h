#pragma once

#include "model/UVBox.h"

/// Boxes that only touch overlap too.
inline bool Overlap(const UVBox& a, const UVBox& b)
{
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

inline bool IsStrictlyInside(Point2 p, const UVBox& box)
{
    return box.min.x < p.x && p.x < box.max.x && box.min.y < p.y && p.y < box.max.y;
}

/// In either winding; the sides count as inside.
bool IsInsideTriangle(Point2 p, Point2 a, Point2 b, Point2 c);

/// Touching counts as crossing; lying along the same line does not.
bool SegmentsCross(Point2 p1, Point2 p2, Point2 q1, Point2 q2);

/// The distance from `p` to the infinite line through `a` and `b`; not a number when these coincide.
float DistanceToLine(Point2 p, Point2 a, Point2 b);

/// Whether the foot of the perpendicular from `p` lies between `a` and `b`.
inline bool ProjectsOntoSegment(Point2 p, Point2 a, Point2 b)
{
    const float along = DotProd(p - a, b - a);
    return along >= 0 && along <= DotProd(b - a, b - a);
}
