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
    // `solve` reads the factors once for each column. As one complex column, u and v take half the time.
    Eigen::VectorXcd uv(rightHandSide.cols());
    uv.real() = rightHandSide.row(0);
    uv.imag() = rightHandSide.row(1);
    uv = factors.permutationP() * uv;
    factors.matrixL().solveInPlace(uv);
    uv.array() /= factors.vectorD().array();
    factors.matrixU().solveInPlace(uv);
    uv = factors.permutationPinv() * uv;

    Points solution(2, uv.size());
    solution << uv.real().transpose(), uv.imag().transpose();
    return solution;
}
