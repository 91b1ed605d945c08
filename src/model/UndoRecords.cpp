// The host restores and redoes a record strictly in turn. So a record that swaps its copy with the scene's
// serves both directions, and holds one state instead of two.

#include "model/UndoRecords.h"

#include "model/PolyAccess.h"
#include "model/ViewLink.h"

#include <cassert>

namespace {

// Null stands both for a node without a polygon object and for a missing channel, so callers need
// a single test.
MNMap* MapOf(INode* node, int channel)
{
    PolyObject* object = GetBasePolyObject(node);
    return object ? object->GetMesh().M(channel) : nullptr;
}

/// The caller has kept the view from hearing of its own writes; this leaves word for the view to reload.
void WriteBack(const SelectionSnapshot& selection)
{
    selection.WriteToMeshes();
    ViewLink::SetPendingRestore(selection);
}

} // namespace

// `before` reads the member `nodes`, which is declared and so initialised first; the parameter has
// been moved from by then.
UVSelectionRestoreObject::UVSelectionRestoreObject(INodeTab recordedNodes, int channel)
    : nodes(std::move(recordedNodes)), mapChannel(channel), before(nodes, channel)
{}

void UVSelectionRestoreObject::Restore(bool isUndo)
{
    // No notification follows a cancelled hold, so the view has to hear of this like any other change.
    if (!isUndo) {
        // This write goes out without suspending the callback and without a pending restore.
        before.WriteToMeshes();
        return;
    }
    // The registration must live until `WriteBack` has returned, or the view would react to the
    // writes.
    const Registration quiet = ViewLink::SuspendSelectionCallback();
    WriteBack(before);
}

void UVSelectionRestoreObject::Redo()
{
    const Registration quiet = ViewLink::SuspendSelectionCallback();
    WriteBack(after);
}

void UVSelectionRestoreObject::EndHold()
{
    // By now the edit must be complete. Unlike the swapping records, this one keeps both states
    // and changes neither, so undo and redo can write them again and again.
    after = SelectionSnapshot(nodes, mapChannel);
}

MapTopoChangedRestoreObject::MapTopoChangedRestoreObject(INodeTab recordedNodes, int channel)
    : UVSelectionRestoreObject(std::move(recordedNodes), channel)
{
    for (INode* node : nodes) {
        const MNMap* map = MapOf(node, mapChannel);
        // An empty map keeps `otherMaps` in step with `nodes`, since `Exchange` uses one index for
        // both.
        otherMaps.push_back(map ? *map : MNMap());
    }
}

void MapTopoChangedRestoreObject::Restore(bool isUndo)
{
    // The map and kept meshes go back before the selections. `Exchange` lifts its own suspension
    // on return, so in a cancelled hold the selection write is heard only once the topology is in
    // place.
    Exchange();
    UVSelectionRestoreObject::Restore(isUndo);
}

void MapTopoChangedRestoreObject::Redo()
{
    Exchange();
    UVSelectionRestoreObject::Redo();
}

void MapTopoChangedRestoreObject::KeepMesh(const INode* node)
{
    const auto k = static_cast<int>(std::ranges::find(nodes, node) - nodes.begin());
    assert(k < nodes.size());
    const MNMesh& mesh = GetBasePolyObject(nodes[k])->GetMesh();
    // Call this before the edit touches the mesh, and once for a node, as each call adds an entry
    // that `Exchange` swaps in. The index `k`, not the pointer, ties the copy to `nodes`.
    otherMeshes.push_back({k, mesh.v, mesh.e, mesh.f, mesh.vedg, mesh.vfac});
}

void MapTopoChangedRestoreObject::Exchange()
{
    const Registration quiet = ViewLink::SuspendSelectionCallback();
    // The meshes first, so that the selections written afterwards fit them.
    for (MeshParts& other : otherMeshes) {
        PolyObject* object = GetBasePolyObject(nodes[other.node]);
        // Vertex counts may differ, as `v` is swapped whole; another face or edge count leaves the
        // mesh alone.
        if (!object || object->GetMesh().FNum() != other.f.size() ||
            object->GetMesh().ENum() != other.e.size())
            continue;
        MNMesh& mesh = object->GetMesh();
        std::swap(mesh.v, other.v);
        std::swap(mesh.e, other.e);
        std::swap(mesh.f, other.f);
        std::swap(mesh.vedg, other.vedg);
        std::swap(mesh.vfac, other.vfac);
        NotifyPolyChanged(object, PART_TOPO);
    }
    // Only the face counts of the maps have to agree, since each map brings its own vertices
    // along.
    for (int k = 0; k < nodes.size(); ++k)
        if (MNMap* map = MapOf(nodes[k], mapChannel); map && map->FNum() == otherMaps[k].FNum()) {
            std::swap(*map, otherMaps[k]);
            nodes[k]->GetObjectRef()->NotifyDependents(PART_TEXMAP);
            NotifyNodeMapChanged(nodes[k], mapChannel, true);
        }
}

UVVertMoveRestoreObject::UVVertMoveRestoreObject(INodeTab recordedNodes, int channel, SelectionMode mode)
    : nodes(std::move(recordedNodes)), mapChannel(channel)
{
    for (INode* node : nodes) {
        const MNMap* map = MapOf(node, mapChannel);
        otherUVs.push_back(map ? map->v : Tab<UVVert>());
    }
    // Narrows the snapshot to the one kind in `mode`; without a mode it stays empty.
    if (mode)
        selection = SelectionSnapshot(nodes, mapChannel, std::array{*mode});
}

void UVVertMoveRestoreObject::Restore(bool isUndo)
{
    if (isUndo)
        ExchangeUVs();
}

void UVVertMoveRestoreObject::Redo()
{
    ExchangeUVs();
}

void UVVertMoveRestoreObject::ExchangeUVs()
{
    const Registration quiet = ViewLink::SuspendSelectionCallback();
    for (int k = 0; k < nodes.size(); ++k)
        if (MNMap* map = MapOf(nodes[k], mapChannel); map && map->VNum() == otherUVs[k].size()) {
            // If a vertex moved from u 0.2 to 0.5, the record holds 0.2. Undo puts 0.2 in the map
            // and keeps 0.5, and redo swaps them back.
            std::swap(map->v, otherUVs[k]);
            // A polygon object without the editing interface hears nothing through the call below.
            nodes[k]->GetObjectRef()->NotifyDependents(PART_TEXMAP);
            NotifyNodeMapChanged(nodes[k], mapChannel, true);
        }
    // Written once, after all the nodes. The move leaves the selection as it was, so the same
    // snapshot serves undo and redo.
    WriteBack(selection);
}

// Keeps a plain pointer to the object, which must outlive the record.
SmoothingGroupRestore::SmoothingGroupRestore(PolyObject* polyObject) : object(polyObject)
{
    for (const MNFace& face : object->GetMesh().f)
        otherGroups.push_back(face.smGroup);
}

// The flag is ignored, so a cancelled hold also gives the old groups back, unlike in
// `UVVertMoveRestoreObject`.
void SmoothingGroupRestore::Restore(bool /*isUndo*/)
{
    ExchangeGroups();
}

void SmoothingGroupRestore::Redo()
{
    ExchangeGroups();
}

void SmoothingGroupRestore::ExchangeGroups()
{
    MNMesh& mesh = object->GetMesh();
    // If 10 faces were recorded and 8 are left, only faces 0 to 7 are swapped.
    for (int face = 0; face < std::min(otherGroups.size(), mesh.FNum()); ++face)
        std::swap(mesh.f[face].smGroup, otherGroups[face]);
    NotifyPolyChanged(object, PART_TOPO);
}

std::unique_ptr<RestoreObj> MakeRecord(HoldKind kind, const INodeTab& nodes, int channel, SelectionMode mode)
{
    if (kind == HoldKind::Selection)
        return std::make_unique<UVSelectionRestoreObject>(nodes, channel);
    if (kind == HoldKind::Topology)
        return std::make_unique<MapTopoChangedRestoreObject>(nodes, channel);
    return std::make_unique<UVVertMoveRestoreObject>(nodes, channel, mode);
}

RestoreObj& BeginSuspendedHold(std::unique_ptr<RestoreObj> record)
{
    // Taken before the move empties `record`; the object itself stays where it is on the heap.
    RestoreObj& held = *record;
    theHold.Cancel();
    theHold.Begin();
    // The record has to go in before `Suspend`, after which the hold takes no more.
    theHold.Put(std::move(record));
    theHold.Suspend();
    return held;
}

void AcceptSuspendedHold(std::string_view undoName)
{
    if (!theHold.IsSuspended())
        return;
    // Accepting makes a selection record take its after state, so call this when the edit is done.
    theHold.Resume();
    theHold.Accept(undoName);
}
