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
    Points layout(2, NumVerts());
    for (int i = 0; i < NumVerts(); ++i) {
        const Point2 uv = Owner->owner->UV(Owner->uvVertices[i]);
        layout.col(i) = Eigen::Vector2d(uv.x, uv.y);
    }
    return layout;
}

bool UVUnwrapSolver::WriteLayout(Points layout, bool orient)
{
    double area = 0;
    for (int triangle = 0; triangle < NumFaces(); ++triangle) {
        const auto sides = SidesOf(triangle);
        const Eigen::Vector2d a = layout.col(sides[0].To) - layout.col(sides[0].From);
        const Eigen::Vector2d b = layout.col(sides[1].To) - layout.col(sides[1].From);
        area += std::abs(a.x() * b.y() - a.y() * b.x()) / 2;
    }
    const double extent = (layout.rowwise().maxCoeff() - layout.rowwise().minCoeff()).maxCoeff();
    if (IsDegenerate(area, extent) || LongerSide(Owner->bounds) == 0)
        return false;

    layout *= HasUVArea(*Owner) ? std::sqrt(Owner->uvArea / area) : LongerSide(Owner->bounds) / extent;
    if (orient)
        Orient(layout);
    return Owner->EditUVs([&] {
        for (int i = 0; i < NumVerts(); ++i) {
            const Point2 uv = ToUV(layout.col(i));
            Owner->owner->map->v[Owner->uvVertices[i]] = {uv.x, uv.y, 0};
        }
    });
}

void UVUnwrapSolver::Orient(Points& layout) const
{
    const Eigen::Vector2d longestEdge = layout.col(LongestEdgeV2) - layout.col(LongestEdgeV1);
    if (longestEdge.squaredNorm() > 0)
        TurnOntoU(layout, longestEdge.normalized());

    // Measured as the map will hold it, so that a square is not turned for the solve's rounding.
    UVBox outline;
    for (const int vertex : LoopVerts)
        outline.Add(ToUV(layout.col(vertex)));
    if (outline.Height() > outline.Width())
        TurnOntoU(layout, {0, -1});
}

Point2 UVUnwrapSolver::ToUV(const Eigen::Vector2d& point) const
{
    const Point2 centre = Owner->bounds.Centre();
    return {static_cast<float>(centre.x + point.x()), static_cast<float>(centre.y + point.y())};
}
