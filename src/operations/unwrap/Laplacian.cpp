#include "operations/unwrap/UVUnwrapSolver.h"

UVUnwrapSolver::SparseMatrix UVUnwrapSolver::AssembleLaplacian(const BitArray& pinned,
                                                               double (*weightOf)(const HEdge&)) const
{
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(HalfEdges.size() + NumVerts());
    Tab<double> diagonal(NumVerts());
    for (const HEdge& side : HalfEdges) {
        if (side.From == side.To)
            continue;
        const double weight = weightOf(side);
        diagonal[side.From] += weight;
        diagonal[side.To] += weight;
        if (!pinned[side.From] && !pinned[side.To])
            entries.emplace_back(std::max(side.From, side.To), std::min(side.From, side.To), -weight);
    }
    for (int vertex = 0; vertex < NumVerts(); ++vertex)
        entries.emplace_back(vertex, vertex, pinned[vertex] ? 1 : diagonal[vertex]);

    SparseMatrix matrix(NumVerts(), NumVerts());
    matrix.setFromTriplets(entries.begin(), entries.end());
    return matrix;
}

UVUnwrapSolver::Points UVUnwrapSolver::Solve(const Factorization& factors, const Points& rightHandSide)
{
    const Eigen::MatrixX2d columns = rightHandSide.transpose();
    const Eigen::MatrixX2d solution = factors.solve(columns);
    return solution.transpose();
}
