#include "operations/unwrap/UnwrapCommands.h"

#include "operations/OperationFrame.h"
#include "operations/unwrap/UVUnwrapSolver.h"

namespace {

/// Any size will do, since the density is measured and restored on the same one.
constexpr int textureSize = 2048;

void SolveShells(const ClusterDataList& objects, std::string_view undoName,
                 const std::function<bool(UVCluster&)>& solve)
{
    RunUVMove(objects, undoName, [&] {
        const ClusterList shells = CollectClustersInScope(objects);
        // All before the first solve, which may move a UV vertex that another shell shares.
        for (UVCluster* shell : shells)
            shell->UpdateBounds();
        for (UVCluster* shell : shells) {
            const float density = shell->GetTexelDensity(textureSize);
            const bool hasDensity = UVUnwrapSolver::HasUVArea(*shell) && std::isfinite(density);
            if (!solve(*shell))
                continue;
            if (hasDensity)
                shell->SetTexelDensity(density, textureSize);
            else
                shell->UpdateBounds();
        }
    });
}

} // namespace

bool UVCluster::FlattenCluster(bool orient)
{
    if (!solver)
        solver = MakeOpaque<UVUnwrapSolver>(*this);
    return solver->Flatten(orient);
}

bool UVCluster::PullCluster(bool orient, PullShape shape)
{
    solver = MakeOpaque<UVUnwrapSolver>(*this);
    return solver->Pull(orient, shape);
}

void PerformARAP(const ClusterDataList& objects, bool guessHorizontal)
{
    SolveShells(objects, "Flatten UV",
                [&](UVCluster& shell) { return shell.FlattenCluster(guessHorizontal); });
}

void PerformHarmonic(const ClusterDataList& objects, bool guessHorizontal, PullShape shape)
{
    SolveShells(objects, "Pull UV",
                [&](UVCluster& shell) { return shell.PullCluster(guessHorizontal, shape); });
}
