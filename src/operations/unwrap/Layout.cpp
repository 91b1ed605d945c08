#include "operations/unwrap/UVUnwrapSolver.h"

#include "model/UVClusterData.h"

namespace {

float LongerSide(const UVBox& box)
{
    return std::max(box.Width(), box.Height());
}

/// Turns the points about the origin so that the unit vector `direction` comes to point along u.
void TurnOntoU(Eigen::Matrix2Xd& points, const Eigen::Vector2d& direction)
{
    points = Eigen::Matrix2d{{direction.x(), direction.y()}, {-direction.y(), direction.x()}} * points;
}

} // namespace

bool UVUnwrapSolver::HasUVArea(const UVCluster& shell)
{
    return !IsDegenerate(shell.uvArea, LongerSide(shell.bounds));
}

UVUnwrapSolver::Points UVUnwrapSolver::ReadLayout() const
{
    Points Layout(2, NumVerts());
    for (int i = 0; i < NumVerts(); ++i) {
        const Point2 uv = Owner->owner->UV(LocalToMap()[i]);
        Layout.col(i) = Eigen::Vector2d(uv.x, uv.y);
    }
    return Layout;
}

bool UVUnwrapSolver::WriteLayout(Points Layout, bool orient)
{
    double area = 0;
    for (int triangle = 0; triangle < NumFaces(); ++triangle) {
        const auto sides = SidesOf(triangle);
        const Eigen::Vector2d a = Layout.col(sides[0].To) - Layout.col(sides[0].From);
        const Eigen::Vector2d b = Layout.col(sides[1].To) - Layout.col(sides[1].From);
        area += std::abs(a.x() * b.y() - a.y() * b.x()) / 2;
    }
    const double extent = (Layout.rowwise().maxCoeff() - Layout.rowwise().minCoeff()).maxCoeff();
    if (IsDegenerate(area, extent) || LongerSide(Owner->bounds) == 0)
        return false;

    Layout *= HasUVArea(*Owner) ? std::sqrt(Owner->uvArea / area) : LongerSide(Owner->bounds) / extent;
    if (orient)
        Orient(Layout);
    return Owner->EditUVs([&] {
        for (int i = 0; i < NumVerts(); ++i) {
            const Point2 uv = ToUV(Layout.col(i));
            Owner->owner->map->v[LocalToMap()[i]] = {uv.x, uv.y, 0};
        }
    });
}

void UVUnwrapSolver::Orient(Points& Layout) const
{
    const Eigen::Vector2d longestEdge = Layout.col(LongestEdgeV2) - Layout.col(LongestEdgeV1);
    if (longestEdge.squaredNorm() > 0)
        TurnOntoU(Layout, longestEdge.normalized());

    // Measured as the map will hold it, so that a square is not turned for the solve's rounding.
    UVBox outline;
    for (const int vertex : LoopVerts)
        outline.Add(ToUV(Layout.col(vertex)));
    if (outline.Height() > outline.Width())
        TurnOntoU(Layout, {0, -1});
}

Point2 UVUnwrapSolver::ToUV(const Eigen::Vector2d& point) const
{
    const Point2 centre = Owner->bounds.Centre();
    return {static_cast<float>(centre.x + point.x()), static_cast<float>(centre.y + point.y())};
}
