#include "operations/unwrap/UVUnwrapSolver.h"

namespace {

constexpr int iterationsPerCall = 2;
/// Any vertex will do: the result is centred afterwards.
constexpr int pinnedVertex = 0;

/// The proper rotation that is closest to `matrix`. In 2D, this closed form gives what the SVD would.
Eigen::Matrix2d ClosestRotation(const Eigen::Matrix2d& matrix)
{
    Eigen::Vector2d turn(matrix(0, 0) + matrix(1, 1), matrix(1, 0) - matrix(0, 1));
    if (turn.squaredNorm() == 0)
        return Eigen::Matrix2d::Identity();
    turn.normalize();
    return Eigen::Matrix2d{{turn.x(), -turn.y()}, {turn.y(), turn.x()}};
}

} // namespace

bool UVUnwrapSolver::Flatten(bool orient)
{
    if (!HasUVArea(*Owner) || Owner->area3D == 0 || !BuildWorkingMesh())
        return false;
    IsFactorized = IsFactorized || FactorizeCotanLaplacian(pinnedVertex);
    if (!IsFactorized)
        return false;

    // No rotation brings a frame close to its mirror image, so a mirrored shell is solved the right way
    // round.
    const double handedness = Owner->SignedUVArea() < 0 ? -1 : 1;
    Points Layout = ReadLayout();
    Layout.row(0) *= handedness;
    for (int i = 0; i < iterationsPerCall; ++i)
        Layout = ARAPGlobalStep(ARAPLocalStep(Layout), pinnedVertex);
    Layout.row(0) *= handedness;

    const Eigen::Vector2d centre = (Layout.rowwise().minCoeff() + Layout.rowwise().maxCoeff()) / 2;
    return WriteLayout(Layout.colwise() - centre, orient);
}

bool UVUnwrapSolver::FactorizeCotanLaplacian(int pinned)
{
    BitArray pins(NumVerts());
    pins.Set(pinned);
    NormalSolver.compute(AssembleLaplacian(pins, [](const HEdge& side) { return side.Weight; }));
    return NormalSolver.info() == Eigen::Success;
}

Tab<Eigen::Matrix2d> UVUnwrapSolver::ARAPLocalStep(const Points& Layout) const
{
    Tab<Eigen::Matrix2d> Rotations;
    Rotations.reserve(NumFaces());
    for (int triangle = 0; triangle < NumFaces(); ++triangle) {
        Eigen::Matrix2d covariance = Eigen::Matrix2d::Zero();
        for (const HEdge& side : SidesOf(triangle))
            covariance +=
                side.Weight * (Layout.col(side.To) - Layout.col(side.From)) * side.InFrame.transpose();
        Rotations.push_back(ClosestRotation(covariance));
    }
    return Rotations;
}

UVUnwrapSolver::Points UVUnwrapSolver::ARAPGlobalStep(const Tab<Eigen::Matrix2d>& Rotations, int pinned) const
{
    Points ArapRhs = Points::Zero(2, NumVerts());
    for (int triangle = 0; triangle < NumFaces(); ++triangle)
        for (const HEdge& side : SidesOf(triangle)) {
            const Eigen::Vector2d wanted = side.Weight * Rotations[triangle] * side.InFrame;
            ArapRhs.col(side.To) += wanted;
            ArapRhs.col(side.From) -= wanted;
        }
    ArapRhs.col(pinned).setZero();
    return Solve(NormalSolver, ArapRhs);
}
