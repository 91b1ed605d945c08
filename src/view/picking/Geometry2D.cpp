#include "view/picking/Geometry2D.h"

#include "model/Orientation.h"

bool IsInsideTriangle(Point2 p, Point2 a, Point2 b, Point2 c)
{
    // Without this, a triangle that has collapsed to a point would hold the whole plane.
    UVBox box;
    for (const Point2 corner : {a, b, c})
        box.Add(corner);
    if (!Overlap(box, {p, p}))
        return false;

    const auto [lowest, highest] =
        std::minmax({SideOfLine(a, b, p), SideOfLine(b, c, p), SideOfLine(c, a, p)});
    return lowest >= 0 || highest <= 0;
}

bool SegmentsCross(Point2 p1, Point2 p2, Point2 q1, Point2 q2)
{
    return SideOfLine(p1, p2, q1) != SideOfLine(p1, p2, q2) &&
           SideOfLine(q1, q2, p1) != SideOfLine(q1, q2, p2);
}

float DistanceToLine(Point2 p, Point2 a, Point2 b)
{
    return static_cast<float>(std::abs(Orientation(a, b, p)) / Length(b - a));
}
