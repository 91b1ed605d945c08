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
    const Points boundaryTargets = MapBoundary(shape);
    // A border of no length has no directions.
    if (!boundaryTargets.allFinite())
        return false;
    std::optional<Points> layout = SolveHarmonicSystem(boundaryTargets);
    return layout && WriteLayout(std::move(*layout), orient);
}

UVUnwrapSolver::Points UVUnwrapSolver::MapBoundary(PullShape shape) const
{
    const double total = std::accumulate(LoopEdgeLengths.begin(), LoopEdgeLengths.end(), 0.0);
    Points boundaryTargets(2, LoopVerts.size());
    double walked = 0;
    for (int i = 0; i < LoopVerts.size(); ++i) {
        walked += LoopEdgeLengths[i];
        boundaryTargets.col(i) = PointOnOutline(shape, 2 * std::numbers::pi * walked / total);
    }
    return boundaryTargets;
}

UVUnwrapSolver::SparseMatrix UVUnwrapSolver::BuildHarmonicWeights(const BitArray& boundaryVerts) const
{
    // Every inner edge has two half-edges, so all neighbours weigh the same.
    return AssembleLaplacian(boundaryVerts, [](const HEdge&) { return 1.0; });
}

UVUnwrapSolver::Points UVUnwrapSolver::AddBoundaryConstraints(const BitArray& boundaryVerts,
                                                              const Points& boundaryTargets) const
{
    Points harmonicRhs = Points::Zero(2, NumVerts());
    for (int i = 0; i < LoopVerts.size(); ++i)
        harmonicRhs.col(LoopVerts[i]) = boundaryTargets.col(i);
    for (const HEdge& side : HalfEdges)
        for (const auto& [pinned, other] : {std::pair(side.From, side.To), std::pair(side.To, side.From)})
            if (boundaryVerts[pinned] && !boundaryVerts[other])
                harmonicRhs.col(other) += harmonicRhs.col(pinned);
    return harmonicRhs;
}

std::optional<UVUnwrapSolver::Points> UVUnwrapSolver::SolveHarmonicSystem(const Points& boundaryTargets) const
{
    // The vertices of a hole that could not be filled stay free, like inner ones.
    BitArray boundaryVerts(NumVerts());
    for (const int vertex : LoopVerts)
        boundaryVerts.Set(vertex);
    const Factorization factors(BuildHarmonicWeights(boundaryVerts));
    if (factors.info() != Eigen::Success)
        return std::nullopt;
    return Solve(factors, AddBoundaryConstraints(boundaryVerts, boundaryTargets));
}
