/*
 * Works out a set of edges or faces for each object and makes it the new selection. The edge tests
 * share one helper that runs a function from object to edge set inside an undoable step; loops and
 * rings share another, which starts from the UV edges selected so far. The face commands gather
 * the faces of whole shells. `SelectUVShells` stands apart: it opens no hold and writes through
 * the host's mesh selection interfaces.
 */
#include "operations/SelectionCommands.h"

#include "model/UVClusterSelectionData.h"
#include "model/UVTransforms.h"
#include "operations/OperationFrame.h"
#include "view/HalvexView.h"

#include "sdk/scene/EditablePoly.h"

namespace {

/// Replaces the edge selection of each editable object by `choose(data)`.
void SelectEdges(const ClusterDataList& objects, const std::function<BitArray(const UVClusterData&)>& choose)
{
    RunSelection(objects, "Edge Select", [&] {
        for (UVClusterData* data : CollectEditableData(objects))
            SelectInMesh(*data, ElementKind::Edge, choose(*data));
    });
}

void SelectWhereFacesDiffer(const ClusterDataList& objects, auto MNFace::*attribute)
{
    SelectEdges(objects, [&](const UVClusterData& data) {
        const MNMesh& mesh = data.Mesh();
        return EdgesWhere(mesh, [&](int index) {
            const MNEdge& edge = mesh.e[index];
            // The open test comes first, because an open edge has no second face to compare.
            return !edge.IsOpen() && mesh.f[edge.f1].*attribute != mesh.f[edge.f2].*attribute;
        });
    });
}

void ExpandSelectedEdges(const ClusterDataList& objects,
                         void (UVClusterSelectionData::*expand)(const BitArray&, BitArray&))
{
    RunSelection(objects, "Edge Loop Select", [&] {
        for (UVClusterData* data : CollectEditableData(objects)) {
            // Sized by UV edges rather than mesh edges, so that the two sides of a seam can be
            // chosen separately.
            BitArray expanded(data->uvEdges.size());
            std::invoke(expand, data->selection, GetSelectedUVEdges(*data), expanded);
            SelectUVElements(*data, ElementKind::Edge, expanded);
        }
    });
}

// The set spans all faces of the object, so writing it as the selection also deselects the shells
// that `wanted` turns down.
BitArray FacesOfShells(const UVClusterData& data, const std::function<bool(UVCluster&)>& wanted)
{
    BitArray faces(data.faceCount);
    for (const auto& shell : data.shells)
        if (wanted(*shell))
            for (const int face : shell->faces)
                faces.Set(face);
    return faces;
}

} // namespace

void SelectBySmoothingGroups(const ClusterDataList& objects)
{
    // Whole words are compared, not shared bits: faces with the words 1 and 3 have a group in
    // common, yet the edge between them is selected.
    SelectWhereFacesDiffer(objects, &MNFace::smGroup);
}

void SelectByMaterialIDs(const ClusterDataList& objects)
{
    SelectWhereFacesDiffer(objects, &MNFace::material);
}

void SelectBySeams(const ClusterDataList& objects)
{
    SelectEdges(objects,
                [](const UVClusterData& data) { return MappedMesh(data.Mesh(), data.mapChannel).seams; });
}

void SelectByAngle(const ClusterDataList& objects, float degrees)
{
    SelectEdges(objects, [&](const UVClusterData& data) {
        BitArray edges(data.edgeCount);
        for (const auto& shell : data.shells) {
            // This still sees the old selection, because `SelectInMesh` writes only once the whole
            // set has been returned.
            if (!shell->HasSelection())
                continue;
            for (const int id : shell->uvEdges) {
                const UVEdge& edge = data.uvEdges[id];
                // The mesh angle is in radians, the limit in degrees and inclusive: at a limit of
                // 30, an angle of 45 passes and one of 20 does not. Setting a mesh edge again from
                // its other UV side changes nothing.
                if (!edge.border && RadiansToDegrees(data.Mesh().EdgeAngle(edge.meshEdge)) >= degrees)
                    edges.Set(edge.meshEdge);
            }
        }
        return edges;
    });
}

void SelectEdgeLoops(const ClusterDataList& objects)
{
    ExpandSelectedEdges(objects, &UVClusterSelectionData::ExpandToEdgeLoops);
}

void SelectEdgeRings(const ClusterDataList& objects)
{
    ExpandSelectedEdges(objects, &UVClusterSelectionData::ExpandToEdgeRings);
}

void SelectByGroupID(const ClusterDataList& objects, int groupID)
{
    const auto isInGroup = [&](UVCluster& shell) { return shell.GetDominantGroupID() == groupID; };
    RunSelection(objects, "Face Select", [&] {
        for (UVClusterData* data : CollectEditableData(objects))
            SelectInMesh(*data, ElementKind::Face, FacesOfShells(*data, isInGroup));
    });
}

void SelectUVShells(const ClusterDataList& objects)
{
    for (const UVClusterData* data : objects) {
        auto* owner = static_cast<IMeshSelect*>(data->polyObject->GetInterface(I_MESHSELECT));
        auto* selection = static_cast<IMeshSelectData*>(data->polyObject->GetInterface(I_MESHSELECTDATA));
        // An object that lacks either interface keeps its selection, and the loop goes on with the
        // next.
        if (!owner || !selection)
            continue;
        const BitArray faces = FacesOfShells(*data, [](UVCluster&) { return true; });
        selection->SetFaceSel(faces, owner, GetCOREInterface()->GetTime());
        owner->LocalDataChanged();
    }
    // No command frame runs here, so the view has to be refreshed by hand.
    if (HalvexView* view = GetHalvexView()) {
        view->RefitGizmo(false);
        view->Redraw();
    }
}
