/*
 * Brings the view back in line with the scene. Reload rebuilds everything from the selected nodes,
 * FollowSubObjectSelection rereads only selections, and ReloadAfterUndo lays a saved UV selection
 * over a fresh reload.
 */
#include "view/HalvexView.h"

#include "plugin/KVZellInterface.h"

namespace {

/// When the mesh has changed size, a reload is on its way.
bool FitsItsMesh(const UVClusterData& data)
{
    const MNMesh& mesh = data.Mesh();
    return data.vertexCount == mesh.VNum() && data.edgeCount == mesh.ENum() && data.faceCount == mesh.FNum();
}

} // namespace

void HalvexView::ReadSelectionMode()
{
    const SelectionMode newMode = SelectionModeAt(GetCOREInterface13()->GetSubObjectLevel());
    // The exchange stores the new mode and yields the old one, so lastPicked survives only while
    // the mode stays the same.
    if (std::exchange(mode, newMode) != newMode)
        lastPicked.reset();
}

void HalvexView::Reload()
{
    CloseGesture();
    lastPicked.reset();
    ReadSelectionMode();

    // Comes before the render data, with its vertex buffers, is dropped and rebuilt.
    windows->MakeCurrent();
    renderData.clear();
    const int channel = GetKVZellInterface()->settings.mappingChannel;
    for (auto& data : CreateUVClusterDataList(GetCOREInterface13()->GetSelectedNodes(), channel)) {
        data->RebuildQuadTrees();
        data->boundsCurrent = true;
        // Moves data away, so the trees and the bounds flag must be finished first.
        renderData.push_back(std::make_unique<UVClusterRenderData>(std::move(data)));
    }
    for (UVClusterRenderData* node : EditableRenderData())
        for (const ElementKind kind : allElementKinds)
            node->ReadSelectionFromMesh(kind);
    RefitGizmo(true);
}

void HalvexView::ReloadAfterUndo()
{
    // Taking the pointer clears it, so each snapshot is applied once and a later undo that sets
    // none leaves the view alone.
    const SelectionSnapshot* restored = std::exchange(pendingRestore, nullptr);
    if (!restored)
        return;
    // Must precede the loop, because it reads selections from the mesh and would overwrite the
    // restored ones. A kind without a stored set keeps what was read here.
    Reload();
    for (UVClusterRenderData* node : EditableRenderData())
        for (const ElementKind kind : allElementKinds)
            if (const BitArray* sides = restored->FindUVSet(node->Data(), kind)) {
                node->Selection()[kind].current.uv = *sides;
                node->ShowSelection(kind);
            }
    // Reload fitted the gizmo to the mesh's selection, which the loop may have replaced.
    RefitGizmo(true);
    Redraw();
}

void HalvexView::FollowSubObjectSelection(const INodeTab& nodes)
{
    EndGesture();
    // The loop below compares each kind with mode, so mode must be current first.
    ReadSelectionMode();
    for (UVClusterRenderData* node : EditableRenderData()) {
        const UVClusterData& data = node->Data();
        // Only counts are compared: a mesh that went from 8 to 9 vertices is skipped, one edited
        // without changing any count is not.
        if (!nodes.contains(data.node) || !FitsItsMesh(data))
            continue;
        // Commands and undo records also use the sets of the other modes.
        for (const ElementKind kind : allElementKinds)
            if (kind == mode || node->Selection()[kind].current.mesh != GetMeshSelection(data.Mesh(), kind))
                node->ReadSelectionFromMesh(kind);
    }
    RefitGizmo(true);
}

void ReloadHalvexView(bool redraw)
{
    HalvexView* view = GetHalvexView();
    if (!view)
        return;
    view->Reload();
    if (redraw)
        view->Redraw();
}

void ReloadHalvexViewAfterUndo()
{
    if (HalvexView* view = GetHalvexView())
        view->ReloadAfterUndo();
}
