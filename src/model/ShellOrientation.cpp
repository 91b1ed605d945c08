#include "model/UVClusterData.h"
#include "model/UVTransforms.h"

namespace {

/// A shell is turned only when that changes its height by more than this part.
constexpr float leastGain = 0.1f;

/// By the polar angle about the UV origin.
bool CompareByAngle(Point2 a, Point2 b)
{
    return std::atan2(a.y, a.x) < std::atan2(b.y, b.x);
}

/// By u, then by v.
bool CompareByPlace(Point2 a, Point2 b)
{
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

/// The first point that a ray from the UV origin meets as it turns from the negative u axis. Where it lies on
/// the outline, the outline starts there, as it did when it was built from the points by angle: which of
/// several equal heights is found first, and so which turn is taken, depends on where it starts.
Point2 FirstByAngle(Tab<Point2> points)
{
    std::ranges::sort(points, CompareByAngle);
    return points[0];
}

/// The convex hull, counterclockwise, by the two passes of a monotone chain (Andrew 1979) over the points by
/// place, which holds wherever the points lie: taking them by angle about the origin misses corners of a
/// shell round the origin or across the negative u axis, and of one with several corners in a line with the
/// origin.
Tab<Point2> OutlineOf(Tab<Point2> points)
{
    const Point2 start = FirstByAngle(points);
    std::ranges::sort(points, CompareByPlace);
    Tab<Point2> outline;
    const auto push = [&](Point2 point, int kept) {
        while (outline.size() > kept) {
            const Point2 base = outline[outline.size() - 2];
            if (CrossProd(outline.back() - base, point - base) > 0)
                break;
            outline.resize(outline.size() - 1);
        }
        outline.push_back(point);
    };
    for (const Point2 point : points)
        push(point, 1);
    const int forwardSize = outline.size();
    for (int k = points.size() - 2; k >= 0; --k)
        push(points[k], forwardSize);
    outline.resize(outline.size() - 1);
    if (const auto first = std::ranges::find(outline, start); first != outline.end())
        std::rotate(outline.begin(), first, outline.end());
    return outline;
}

float HeightAfter(const UVRotation& turn, const Tab<Point2>& outline)
{
    UVBox box;
    for (const Point2 point : outline)
        box.Add(turn(point));
    return std::abs(box.Height());
}

} // namespace

void UVCluster::RotateToMinHeight()
{
    if (boundaryUVVertices.size() < 3)
        return;
    Tab<Point2> boundary;
    for (const int vertex : boundaryUVVertices)
        boundary.push_back(owner->UV(vertex));
    const Tab<Point2> outline = OutlineOf(std::move(boundary));

    float bestHeight = FLT_MAX;
    UVRotation bestTurn(bounds.Centre(), 0);
    for (int i = 0; i < outline.size(); ++i) {
        const Point2 along = Normalize(outline[(i + 1) % outline.size()] - outline[i]);
        const UVRotation turn(bounds.Centre(), std::atan2(-along.y, along.x));
        if (const float height = HeightAfter(turn, outline); height < bestHeight) {
            bestHeight = height;
            bestTurn = turn;
        }
    }
    if (std::abs(bestHeight - bounds.Height()) > leastGain * bounds.Height())
        TransformUVs(bestTurn);
}
