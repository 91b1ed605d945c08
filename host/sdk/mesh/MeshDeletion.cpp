/*
 * Marks faces as dead, and removes dead elements while renumbering what refers to them.
 * `DeleteFlaggedFaces` only marks, so indices stay valid. `CollapseDeadStructs` runs it first, so
 * that no live face or edge refers to a dead element, and then moves the live ones up.
 * `EliminateNullEdges` trims or kills faces through `DropNullSides`, pairs the sides again and
 * ends with that collapse.
 */
#include "sdk/mesh/CornerTable.h"

namespace {

/// For each element, its index once the dead ones are gone; -1 for those.
template <class Element>
Tab<int> NumberLive(const Tab<Element>& elements)
{
    Tab<int> newIndex(elements.size());
    int count = 0;
    // Live, dead, live gives 0, -1, 1.
    for (int i = 0; i < elements.size(); ++i)
        newIndex[i] = elements[i].GetFlag(MN_DEAD) ? -1 : count++;
    return newIndex;
}

/// Removes the items whose new index is -1. Those beyond the end of `newIndex` stay.
template <class Item>
void Compact(Tab<Item>& items, const Tab<int>& newIndex)
{
    int count = 0;
    // `count` never passes `i`, so a swap moves a kept item forward and the removed ones gather at
    // the end. A map can have more faces than the mesh, hence the test against the size of
    // `newIndex`.
    for (int i = 0; i < items.size(); ++i)
        if (i >= newIndex.size() || newIndex[i] >= 0)
            std::swap(items[count++], items[i]);
    items.resize(count);
}

void Renumber(IndexList& indices, const Tab<int>& newIndex)
{
    for (int& index : indices)
        index = newIndex[index];
}

/// Takes the dead faces from an edge, which dies with the last of them.
void DetachDeadFaces(MNEdge& edge, const Tab<MNFace>& faces)
{
    // The surviving face must be `f1`, and the edge must run its way: with `f1` 4 dead and `f2` 7
    // live, they become 7 and -1, and the ends trade places. If both are dead, `f1` stays on a
    // dead face, which marks the edge below.
    if (!edge.IsOpen() && faces[edge.f1].GetFlag(MN_DEAD)) {
        std::swap(edge.f1, edge.f2);
        std::swap(edge.v1, edge.v2);
    }
    if (!edge.IsOpen() && faces[edge.f2].GetFlag(MN_DEAD))
        edge.f2 = -1;
    edge.SetFlag(MN_DEAD, faces[edge.f1].GetFlag(MN_DEAD));
}

} // namespace

void MNMesh::DeleteFlaggedFaces(unsigned flag)
{
    FillInMesh();
    for (MNFace& face : f)
        if (face.GetFlag(flag | MN_DEAD)) {
            face.SetFlag(MN_DEAD);
            for (const int vertex : face.vtx)
                v[vertex].SetFlag(MN_DEAD);
        }
    // A vertex shared by a dead and a live face was marked above, so clearing the mark has to come
    // second.
    ForEachCorner(*this, [&](Corner corner) { v[f[corner.face].vtx[corner.index]].SetFlag(MN_DEAD, false); });
    for (MNEdge& edge : e)
        DetachDeadFaces(edge, f);
    BuildVertexLists();
}

void MNMesh::CollapseDeadStructs()
{
    DeleteFlaggedFaces(MN_DEAD);
    // All three tables are made before anything moves, since `Compact` carries the flags along
    // with the elements.
    const Tab<int> newVertex = NumberLive(v);
    const Tab<int> newEdge = NumberLive(e);
    const Tab<int> newFace = NumberLive(f);
    Compact(v, newVertex);
    Compact(e, newEdge);
    Compact(f, newFace);
    for (auto& [number, channel] : channels)
        Compact(channel.map.f, newFace);

    for (MNEdge& edge : e) {
        edge.v1 = newVertex[edge.v1];
        edge.v2 = newVertex[edge.v2];
        edge.f1 = newFace[edge.f1];
        // An open edge has no face to look up, as -1 is not an index into the table.
        edge.f2 = edge.IsOpen() ? -1 : newFace[edge.f2];
    }
    for (MNFace& face : f) {
        Renumber(face.vtx, newVertex);
        Renumber(face.edg, newEdge);
    }
    BuildVertexLists();
}

void MNMesh::DropNullSides(int face)
{
    MNFace& polygon = f[face];
    IndexList vertices;
    IndexList edges;
    Tab<Corner> kept;
    // Of the corners 5, 5, 7, 8 the first is dropped and the second kept, since its edge leads on
    // to 7.
    for (int corner = 0; corner < polygon.Degree(); ++corner)
        if (polygon.vtx[corner] != polygon.vtx[polygon.NextCorner(corner)]) {
            vertices.push_back(polygon.vtx[corner]);
            edges.push_back(polygon.edg[corner]);
            kept.push_back({face, corner});
        }
    if (kept.size() == polygon.Degree())
        return;
    if (kept.size() < 3) {
        polygon.SetFlag(MN_DEAD);
        return;
    }
    // `kept` refers to the old corners, so this goes before `MakePoly`, which also clears the
    // edges that are put back after it.
    CopyMapCorners(face, kept);
    polygon.MakePoly(vertices);
    polygon.edg = std::move(edges);
    RetriangulateFace(face);
}

void MNMesh::EliminateNullEdges()
{
    FillInMesh();
    const auto isNull = [&](const MNEdge& edge) {
        return edge.v1 == edge.v2 && !f[edge.f1].GetFlag(MN_DEAD);
    };
    if (std::ranges::none_of(e, isNull))
        return;
    for (int face = 0; face < FNum(); ++face)
        if (!f[face].GetFlag(MN_DEAD))
            DropNullSides(face);

    // Pairing the sides anew closes the slits that the removed faces leave.
    Tab<unsigned> sideFlags;
    const auto edgeAt = [&](Corner corner) -> MNEdge& { return e[f[corner.face].edg[corner.index]]; };
    // `BuildEdges` numbers the edges anew, but the order of the live corners stays, so the flags
    // are matched by position. An edge that joins two former ones gets the flags of both.
    ForEachCorner(*this, [&](Corner corner) { sideFlags.push_back(edgeAt(corner).Flags()); });
    BuildEdges();
    int side = 0;
    ForEachCorner(*this, [&](Corner corner) { edgeAt(corner).SetFlag(sideFlags[side++]); });
    CollapseDeadStructs();
}
