/*
 * Wraps an edit of mesh or UV data in a hold, so that it becomes one undoable step, and then
 * brings host and view up to date. The hold kind decides how the view catches up: a topology edit
 * reloads it, a UV move refreshes its UVs, and a selection needs no more than the gizmo and redraw
 * that follow every kind. The collecting functions turn a command's objects into nodes or shells,
 * filtering out objects that are not editable. The settings functions store or switch something
 * and redraw or reload an open view.
 */
#include "operations/OperationFrame.h"

#include "model/PolyAccess.h"
#include "plugin/KVZellInterface.h"
#include "view/HalvexView.h"
#include "view/SeamsDisplay.h"

namespace {

void FinishCommand(HoldKind kind, const ClusterDataList& objects, std::string_view undoName)
{
    // This has to come before the reload below, after which the pointers in `objects` may no
    // longer be used.
    for (const UVClusterData* data : objects)
        data->NotifyMapChanged();
    RedrawViewports(true);
    // Before the accept, at which the record takes the view's selection.
    if (kind == HoldKind::Topology)
        ReloadHalvexView(false);
    GetKVZellInterface()->AcceptHold(undoName);

    if (HalvexView* view = GetHalvexView()) {
        if (kind == HoldKind::UVMove)
            view->RefreshUVs();
        view->RefitGizmo(true);
        view->Redraw();
    }
}

void RunCommand(HoldKind kind, const ClusterDataList& objects, std::string_view undoName,
                const std::function<void(RestoreObj&)>& edit)
{
    RestoreObj& record = GetKVZellInterface()->BeginHold(kind, CollectUsableNodes(objects));
    if (HalvexView* view = GetHalvexView())
        view->SuspendSelectionCallback();
    try {
        edit(record);
    } catch (...) {
        // The hold is closed before the exception goes on, so the caller never meets it with a
        // hold still open.
        FinishCommand(kind, objects, undoName);
        throw;
    }
    FinishCommand(kind, objects, undoName);
}

// The pointers are borrowed from each object's `shells`, so the list must not be kept across a
// reload of the view.
ClusterList CollectClustersIf(const ClusterDataList& objects, const auto& wanted)
{
    ClusterList shells;
    for (const UVClusterData* data : CollectEditableData(objects))
        for (const auto& shell : data->shells)
            if (wanted(*shell))
                shells.push_back(shell.get());
    return shells;
}

} // namespace

void RunUVMove(const ClusterDataList& objects, std::string_view undoName, const std::function<void()>& edit)
{
    RunCommand(HoldKind::UVMove, objects, undoName, [&](RestoreObj&) { edit(); });
}

void RunSelection(const ClusterDataList& objects, std::string_view undoName,
                  const std::function<void()>& edit)
{
    RunCommand(HoldKind::Selection, objects, undoName, [&](RestoreObj&) { edit(); });
}

void RunTopologyEdit(const ClusterDataList& objects, std::string_view undoName,
                     const std::function<void(MapTopoChangedRestoreObject&)>& edit)
{
    // The cast is unchecked: it relies on `BeginHold` returning this record type for
    // `HoldKind::Topology`.
    RunCommand(HoldKind::Topology, objects, undoName,
               [&](RestoreObj& record) { edit(static_cast<MapTopoChangedRestoreObject&>(record)); });
}

void SelectInMesh(UVClusterData& data, ElementKind kind, const BitArray& elements)
{
    // The mesh is written first, because an open view reads its own selection back from it.
    SetMeshSelection(data.Mesh(), kind, elements);
    if (data.renderData)
        data.renderData->ReadSelectionFromMesh(kind);
}

void SelectUVElements(UVClusterData& data, ElementKind kind, const BitArray& uvElements)
{
    data.selection->SetUVSelection(kind, uvElements);
    SetMeshSelection(data.Mesh(), kind, (*data.selection)[kind].current.mesh);
    // Reading back from the mesh, as `SelectInMesh` does, would also select the other side of a
    // seam of which `uvElements` holds just one.
    if (data.renderData)
        data.renderData->ShowSelection(kind);
}

BitArray GetSelectedUVEdges(const UVClusterData& data)
{
    if (data.renderData)
        return (*data.selection)[ElementKind::Edge].displaySet;
    // The mesh knows whole edges only, so a seam edge yields both its UV sides here, even if one
    // alone was picked.
    return data.selection->MeshEdgesToUVEdges(GetMeshSelection(data.Mesh(), ElementKind::Edge));
}

ClusterDataList CollectEditableData(const ClusterDataList& objects)
{
    ClusterDataList editable;
    std::ranges::copy_if(objects, std::back_inserter(editable), &UVClusterData::editable);
    return editable;
}

INodeTab CollectUsableNodes(const ClusterDataList& objects)
{
    INodeTab nodes;
    std::ranges::transform(CollectEditableData(objects), std::back_inserter(nodes), &UVClusterData::node);
    return nodes;
}

ClusterList CollectAllClusters(const ClusterDataList& objects)
{
    return CollectClustersIf(objects, [](const UVCluster&) { return true; });
}

ClusterList CollectSelectedClusters(const ClusterDataList& objects)
{
    return CollectClustersIf(objects, std::mem_fn(&UVCluster::HasSelection));
}

ClusterList CollectClustersInScope(const ClusterDataList& objects)
{
    // The unfiltered list is counted: one editable object beside a locked one makes 2, so all
    // shells of the editable one are taken, selected or not.
    return objects.size() == 1 ? CollectSelectedClusters(objects) : CollectAllClusters(objects);
}

ClusterList CollectClustersInScopeOrAll(const ClusterDataList& objects)
{
    ClusterList shells = CollectClustersInScope(objects);
    // For several objects the fallback adds nothing, since the scope already held every shell.
    return shells.empty() ? CollectAllClusters(objects) : shells;
}

void ApplyDisplaySeams(bool on)
{
    if (on)
        GetSeamsDisplay()->Enable();
    else
        GetSeamsDisplay()->Disable();
    RedrawViewports(true);
    RedrawViewIfOpen();
}

void ApplyMappingChannel(int channel)
{
    GetKVZellInterface()->settings.mappingChannel = channel;
    ReloadHalvexView(true);
}

void ApplyBackdropResolution(float width, float height)
{
    // The size is stored even while the view is closed; an open one also takes it as its camera's
    // aspect.
    GetKVZellInterface()->settings.backdropResolution = {width, height};
    if (HalvexView* view = GetHalvexView())
        view->Camera().SetAspect(width, height);
    RedrawViewIfOpen();
}

void RedrawViewIfOpen()
{
    if (HalvexView* view = GetHalvexView())
        view->Redraw();
}
