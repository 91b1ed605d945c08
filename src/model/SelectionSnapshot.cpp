/*
 * Records one entry for each pair of node and element kind, holding the mesh's selection and,
 * where the view shows the same channel, the UV-level set. Writing back restores only the mesh
 * selections; the UV sets are fetched separately through `FindUVSet`, which checks that they still
 * fit.
 */
#include "model/SelectionSnapshot.h"

#include "model/PolyAccess.h"
#include "model/UVClusterData.h"
#include "model/ViewLink.h"

SelectionSnapshot::SelectionSnapshot(const INodeTab& nodes, int channel, std::span<const ElementKind> kinds)
    : mapChannel(channel)
{
    for (INode* node : nodes) {
        const PolyObject* object = GetBasePolyObject(node);
        if (!object)
            continue;
        const UVClusterData* shown = ViewLink::FindClusterData(node);
        for (const ElementKind kind : kinds) {
            SelectionSets sets{GetMeshSelection(object->GetMesh(), kind), {}};
            // The UV set is taken only while the view's record agrees with the mesh; after a
            // selection change that the view has not taken in, it would describe other elements.
            if (shown && shown->mapChannel == channel && (*shown->selection)[kind].current.mesh == sets.mesh)
                sets.uv = (*shown->selection)[kind].current.uv;
            entries.push_back({node, kind, std::move(sets)});
        }
    }
}

// Each recorded node must still exist and still have its own polygon object.
void SelectionSnapshot::WriteToMeshes() const
{
    for (const Entry& entry : entries) {
        SetMeshSelection(GetBasePolyObject(entry.node)->GetMesh(), entry.kind, entry.sets.mesh);
        NotifyNodeMapChanged(entry.node, mapChannel, true);
    }
}

const BitArray* SelectionSnapshot::FindUVSet(const UVClusterData& data, ElementKind kind) const
{
    const auto entry =
        std::ranges::find_if(entries, [&](const Entry& e) { return e.node == data.node && e.kind == kind; });
    // The mesh's size counts too, for the mesh may have changed outside the history.
    const SelectionSets& present = (*data.selection)[kind].current;
    const bool fits = entry != entries.end() && mapChannel == data.mapChannel &&
                      entry->sets.mesh.GetSize() == present.mesh.GetSize() &&
                      entry->sets.uv.GetSize() == present.uv.GetSize();
    // The pointer leads into this snapshot's entries, and is valid no longer than they are.
    return fits ? &entry->sets.uv : nullptr;
}
