/*
 * Cuts and welds the UV map by changing which map vertex the face corners use, and repairs damaged
 * meshes. Break and stitch share a frame that prepares the mesh, then walk the faces round the
 * ends of the affected edges, with separating edges as the limits of the fans. Break gives each
 * fan a map vertex of its own; stitch lets fans run across the chosen seams and joins the corners
 * of each. Clean-up runs outside that frame and cannot be undone.
 */
#include "operations/TopologyCommands.h"

#include "model/PolyAccess.h"
#include "model/UVClusterSelectionData.h"
#include "model/VertexFans.h"
#include "model/ViewLink.h"
#include "operations/OperationFrame.h"
#include "operations/SeamSnapping.h"
#include "view/HalvexView.h"

#include "sdk/desktop/Dialogs.h"

namespace {

/// The frame of break and stitch. `edit` gets the first object, with a single fan of faces round each vertex.
void RunFanEdit(const ClusterDataList& objects, std::string_view undoName,
                const std::function<void(UVClusterData&)>& edit)
{
    // Checked before the hold opens, so that no undo entry is made when there is nothing to work
    // on.
    if (objects.empty() || !objects[0]->editable)
        return;
    RunTopologyEdit(objects, undoName, [&](MapTopoChangedRestoreObject& record) {
        UVClusterData& data = *objects[0];
        MNMesh& mesh = data.Mesh();
        // Splitting vertices changes the mesh itself, so the record keeps it first. On a sound mesh the test
        // takes the place of the split, which would find nothing, and costs as much.
        if (HasBadVerts(mesh)) {
            record.KeepMesh(data.node);
            mesh.EliminateBadVerts();
            NotifyPolyChanged(data.polyObject, PART_TOPO);
        }
        // This follows the split, which changes the faces and edges round vertices. The edge lists
        // from which the walks take their starting edge get their order here.
        mesh.OrderVerts();
        edit(data);
    });
}

// A vertex shared by several edges is set once and so walked once: the edges 3-4 and 4-5 give the
// vertices 3, 4 and 5.
BitArray EndsOf(const MNMesh& mesh, const BitArray& edges)
{
    BitArray vertices(mesh.VNum());
    edges.ForEachSet([&](int edge) {
        vertices.Set(mesh.e[edge].v1);
        vertices.Set(mesh.e[edge].v2);
    });
    return vertices;
}

// Break

BitArray BorderOfSelectedFaces(const MNMesh& mesh)
{
    const BitArray faces = GetMeshSelection(mesh, ElementKind::Face);
    return EdgesWhere(mesh, [&](int edge) {
        return !mesh.e[edge].IsOpen() && faces[mesh.e[edge].f1] != faces[mesh.e[edge].f2];
    });
}

void CutAlong(UVClusterData& data, int channel, const BitArray& chosen)
{
    const MNMesh& mesh = data.Mesh();
    const BitArray seams = MappedMesh(mesh, channel).seams;
    // The old seams separate too; otherwise a fan would run across them and its single new map
    // vertex would close them.
    const BitArray separators = EdgesWhere(mesh, [&](int edge) { return chosen[edge] || seams[edge]; });
    const BitArray newCuts = EdgesWhere(mesh, [&](int edge) { return chosen[edge] && !seams[edge]; });

    FanWalker walker(mesh, separators);
    EndsOf(mesh, newCuts).ForEachSet([&](int vertex) {
        // The start is a chosen edge and therefore a separator, as `Walk` demands. At an inner
        // vertex a lone separator gives one fan, so the map stays joined there; two separators
        // give two fans and open it.
        SplitFans(*data.map, walker.Walk(vertex, FirstEdgeAt(mesh, vertex, chosen)));
    });
}

// Stitch

/// Points the corners of `fan` at its first map vertex, and moves that to the mean of those not `seen` yet.
void WeldFan(MNMap& map, const Fan& fan, UBuffer& seen)
{
    const int target = MapVertexAt(map, fan[0]);
    const int firstNew = seen.size();
    // The exchange hands the old map vertex to `seen` while the corner moves to the target.
    // Corners on 5, 5 and 9 all end on 5; with u at 0.2 for vertex 5 and 0.4 for vertex 9, the
    // result is 0.3, as each vertex counts once.
    for (const Corner corner : fan)
        seen.AppendUnique(std::exchange(MapVertexAt(map, corner), target));

    // In double, where the sum of finite UVs is finite.
    double u = 0, v = 0;
    for (int i = firstNew; i < seen.size(); ++i) {
        u += map.v[seen[i]].x;
        v += map.v[seen[i]].y;
    }
    // The count is 0 when earlier fans round this vertex have used up all the map vertices of this
    // one; the target then stays where it is.
    if (const int count = seen.size() - firstNew; count > 0)
        map.v[target].SetXY({static_cast<float>(u / count), static_cast<float>(v / count)});
}

/// Where the walk round an inner vertex starts: at a seam that stays or, without one, at the last chosen
/// edge.
int WeldStart(const MNMesh& mesh, int vertex, const BitArray& keptSeams, const BitArray& chosen)
{
    int lastChosen = -1;
    for (const int edge : mesh.vedg[vertex]) {
        // `Walk` has to start at a separator if the vertex has one, so a kept seam wins over any
        // chosen edge.
        if (keptSeams[edge])
            return edge;
        if (chosen[edge])
            lastChosen = edge;
    }
    return lastChosen;
}

/// A fan runs on across the `chosen` seams, so that it holds the faces of both their sides.
void WeldAlong(UVClusterData& data, int channel, const BitArray& chosen)
{
    const MNMesh& mesh = data.Mesh();
    const BitArray seams = MappedMesh(mesh, channel).seams;
    const BitArray keptSeams = EdgesWhere(mesh, [&](int edge) { return seams[edge] && !chosen[edge]; });
    const BitArray closedSeams = EdgesWhere(mesh, [&](int edge) { return seams[edge] && chosen[edge]; });

    FanWalker walker(mesh, keptSeams);
    UBuffer seen(data.map->VNum());
    EndsOf(mesh, closedSeams).ForEachSet([&](int vertex) {
        VertexFaceCluster cluster = walker.Walk(vertex, WeldStart(mesh, vertex, keptSeams, chosen));
        for (int fan = 0; fan < cluster.Fans.size(); ++fan)
            if (walker.Touches(cluster.Fans[fan], chosen))
                cluster.MarkedFans.push_back(fan);
        // Cleared for each vertex but not for each fan, so that a map vertex shared by two fans
        // enters only one mean.
        seen.Clear();
        for (const int fan : cluster.MarkedFans)
            WeldFan(*data.map, cluster.Fans[fan], seen);
    });
}

// Clean-up

bool ConfirmCleanUp()
{
    return MessageBoxW(
               GetCOREInterface()->GetMAXHWnd(),
               L"Do you want to perform a clean up on your selection? This will clear the undo stack. "
               L"Also please save your scene before you proceed.\n"
               L"After the fix please save your scene and reload it back.",
               L"Confirmation", MB_ICONQUESTION | MB_YESNO) == IDYES;
}

void DeleteFacesThatDisagreeWithMap(const UVClusterData& data)
{
    MNMesh& mesh = data.Mesh();
    // Only faces that both mesh and map have can be compared. A face with 4 corners whose map face
    // has 3 is deleted.
    for (int face = 0; face < std::min(mesh.FNum(), data.map->FNum()); ++face)
        if (mesh.f[face].Degree() != data.map->f[face].Degree())
            mesh.f[face].SetFlag(MN_DEAD);
    mesh.DeleteFlaggedFaces(MN_DEAD);
}

void Repair(UVClusterData& data)
{
    if (data.mapConsistent)
        data.CleanUpUVs(true);
    else
        DeleteFacesThatDisagreeWithMap(data);
    if (HasDeadElements(data.polyObject))
        CollapseDeadPolyParts(data.polyObject);
    if (!data.mapConsistent)
        UpdatePolyAfterFaceDelete(data.polyObject);

    MNMesh& mesh = data.Mesh();
    mesh.EliminateNullEdges();
    mesh.EliminateBadVerts();
    // These two steps work on the map, so they are left out where it did not match the mesh.
    if (data.mapConsistent) {
        mesh.EliminateIsoMapVerts(data.mapChannel);
        mesh.EliminateDoubledMappingVerts();
    }
    NotifyPolyChanged(data.polyObject, PART_TOPO | PART_TEXMAP);
}

} // namespace

void BreakEdges(const ClusterDataList& objects, int channel)
{
    RunFanEdit(objects, "Edge Break", [&](UVClusterData& data) {
        const SelectionMode mode = SelectionModeAt(GetCOREInterface13()->GetSubObjectLevel());
        // Tested inside the frame, so at any other level the map stays as it is but an undo entry
        // is still made.
        if (mode != ElementKind::Edge && mode != ElementKind::Face)
            return;
        const BitArray chosen = mode == ElementKind::Edge ? GetMeshSelection(data.Mesh(), ElementKind::Edge)
                                                          : BorderOfSelectedFaces(data.Mesh());
        CutAlong(data, channel, chosen);
        // At face level this replaces the edge selection by the border that has just been cut.
        SetMeshSelection(data.Mesh(), ElementKind::Edge, chosen);
    });
}

void StitchEdges(const ClusterDataList& objects, int channel, bool snap)
{
    RunFanEdit(objects, "Edge Stitch", [&](UVClusterData& data) {
        MNMesh& mesh = data.Mesh();
        const BitArray selected = GetMeshSelection(mesh, ElementKind::Edge);
        const BitArray chosen =
            EdgesWhere(mesh, [&](int edge) { return selected[edge] && !mesh.e[edge].IsOpen(); });
        // Only the view knows which side of a seam was picked. The move must precede the weld,
        // which would otherwise pull both sides to the middle between the shells.
        if (snap && data.renderData)
            SnapShellsToSeams(data, (*data.selection)[ElementKind::Edge].displayList);
        WeldAlong(data, channel, chosen);
        SetMeshSelection(mesh, ElementKind::Edge, chosen);
        data.polyObject->NotifyDependents(PART_SELECT);
    });
}

void PerformCleanUp(const ClusterDataList& objects)
{
    if (!ConfirmCleanUp())
        return;
    Interface* core = GetCOREInterface();
    // Held until the function returns, so the view hears nothing of the single repairs and catches
    // up in the reload at the end.
    const Registration quiet = ViewLink::SuspendSelectionCallback();
    core->FlushUndoBuffer();
    for (UVClusterData* data : objects)
        if (GetBasePolyObject(data->node)) {
            core->SetSaveRequiredFlag(true);
            Repair(*data);
        }
    // The first flush drops records made for the old topology, this one whatever the repairs have
    // added.
    core->FlushUndoBuffer();
    RedrawViewports(true);
    ReloadHalvexView(true);
}
