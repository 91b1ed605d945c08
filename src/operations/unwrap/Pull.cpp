#include "operations/unwrap/UVUnwrapSolver.h"

#include <numbers>
#include <numeric>

namespace {

/// Where the ray from the origin at `angle` meets the circle of radius 2, or the square of side 1.
Eigen::Vector2d PointOnOutline(PullShape shape, double angle)
{
    const Eigen::Vector2d direction(std::cos(angle), std::sin(angle));
    return direction * (shape == PullShape::Circle ? 2 : 0.5 / direction.cwiseAbs().maxCoeff());
}

} // namespace

bool UVUnwrapSolver::Pull(bool orient, PullShape shape)
{
    if (!BuildWorkingMesh())
        return false;
    const Points BoundaryTargets = MapBoundary(shape);
    // A border of no length has no directions.
    if (!BoundaryTargets.allFinite())
        return false;
    std::optional<Points> Layout = SolveHarmonicSystem(BoundaryTargets);
    return Layout && WriteLayout(std::move(*Layout), orient);
}

UVUnwrapSolver::Points UVUnwrapSolver::MapBoundary(PullShape shape) const
{
    const double total = std::accumulate(LoopEdgeLengths.begin(), LoopEdgeLengths.end(), 0.0);
    Points BoundaryTargets(2, LoopVerts.size());
    double walked = 0;
    for (int i = 0; i < LoopVerts.size(); ++i) {
        walked += LoopEdgeLengths[i];
        BoundaryTargets.col(i) = PointOnOutline(shape, 2 * std::numbers::pi * walked / total);
    }
    return BoundaryTargets;
}

UVUnwrapSolver::SparseMatrix UVUnwrapSolver::BuildHarmonicWeights(const BitArray& BoundaryVerts) const
{
    // Every inner edge has two half-edges, so all neighbours weigh the same.
    return AssembleLaplacian(BoundaryVerts, [](const HEdge&) { return 1.0; });
}

UVUnwrapSolver::Points UVUnwrapSolver::AddBoundaryConstraints(const BitArray& BoundaryVerts,
                                                              const Points& BoundaryTargets) const
{
    Points HarmonicRhs = Points::Zero(2, NumVerts());
    for (int i = 0; i < LoopVerts.size(); ++i)
        HarmonicRhs.col(LoopVerts[i]) = BoundaryTargets.col(i);
    for (const HEdge& side : HalfEdges)
        for (const auto& [pinned, other] : {std::pair(side.From, side.To), std::pair(side.To, side.From)})
            if (BoundaryVerts[pinned] && !BoundaryVerts[other])
                HarmonicRhs.col(other) += HarmonicRhs.col(pinned);
    return HarmonicRhs;
}

std::optional<UVUnwrapSolver::Points> UVUnwrapSolver::SolveHarmonicSystem(const Points& BoundaryTargets) const
{
    // The vertices of a hole that could not be filled stay free, like inner ones.
    BitArray BoundaryVerts(NumVerts());
    for (const int vertex : LoopVerts)
        BoundaryVerts.Set(vertex);
    const Factorization factors(BuildHarmonicWeights(BoundaryVerts));
    if (factors.info() != Eigen::Success)
        return std::nullopt;
    return Solve(factors, AddBoundaryConstraints(BoundaryVerts, BoundaryTargets));
}
