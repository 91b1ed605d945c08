/*
 * Measures and sets the texel density of shells, gives shells group ids and smooths the mesh shell
 * by shell. Measuring and setting use the same scope, so a value read from some shells is applied
 * to those same shells. Only the density change uses the common undo frame; smoothing opens a hold
 * of its own for each object.
 */
#include "operations/ShellCommands.h"

#include "model/PolyAccess.h"
#include "model/UndoRecords.h"
#include "operations/OperationFrame.h"

void GetTexelDensityValue(const ClusterDataList& objects, int textureSize, float* density)
{
    double sum = 0;
    int count = 0;
    for (const UVCluster* shell : CollectClustersInScopeOrAll(objects))
        if (const float measured = shell->GetTexelDensity(textureSize); std::isfinite(measured)) {
            // Each shell counts once, whatever its size: densities of 2 and 6 give a mean of 4.
            sum += measured;
            ++count;
        }
    if (count > 0)
        *density = static_cast<float>(sum / count);
}

void NormalizeUVShells(const ClusterDataList& objects, float density, int textureSize)
{
    RunUVMove(objects, "Set Texel Density", [&] {
        for (UVCluster* shell : CollectClustersInScopeOrAll(objects))
            shell->SetTexelDensity(density, textureSize);
    });
}

void GroupClusters(const ClusterDataList& objects, int groupID)
{
    for (UVCluster* shell : CollectAllClusters(objects))
        if (shell->HasSelectedFaces()) {
            shell->UnifyGroupIDs();
            shell->SetGroupID(groupID);
            // No undo entry tells the host that there is something to save.
            GetCOREInterface()->SetSaveRequiredFlag(true);
        }
}

void SmoothByUVShells(const ClusterDataList& objects, float degrees)
{
    for (const UVClusterData* data : CollectEditableData(objects)) {
        // The record is made before the groups are cleared below, while the mesh still has the old
        // ones.
        BeginSuspendedHold(std::make_unique<SmoothingGroupRestore>(data->polyObject));
        MNMesh& mesh = data->Mesh();
        // Otherwise the old groups of the shells still to come would narrow the choice for their neighbours.
        for (const auto& shell : data->shells)
            for (const int face : shell->faces)
                mesh.f[face].smGroup = 0;
        for (const auto& shell : data->shells)
            mesh.AutoSmooth(degrees, shell->faces);
        data->NotifyMapChanged();
        AcceptSuspendedHold("Smoothing Group Changed");
    }
    RedrawViewports(true);
}
