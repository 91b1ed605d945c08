/*
 * Walks the fans of corners round each vertex to split vertices and to order their lists. One
 * method leaves a vertex to its first fan and gives each later fan a copy; the other refills
 * `vedg` and `vfac` in fan order. Both call `FillInMesh` first, since they read the edges that it
 * builds.
 */
#include "sdk/mesh/CornerTable.h"

namespace {

/// Keeps the first of each index, all below `limit`, in each list.
void RemoveRepeats(Tab<IndexList>& lists, int limit)
{
    // Remembering the last list that held an index, instead of a flag, saves a reset between
    // lists.
    Tab<int> lastList(limit, -1);
    for (int i = 0; i < lists.size(); ++i) {
        int count = 0;
        for (const int index : lists[i])
            if (std::exchange(lastList[index], i) != i)
                lists[i][count++] = index;
        lists[i].resize(count);
    }
}

} // namespace

bool MNMesh::EliminateBadVerts()
{
    FillInMesh();
    const CornerTable table(*this);
    BitArray hasFan(VNum());
    ForEachFan(*this, table, [&](const Tab<Corner>& fan) {
        const int vertex = table.VertexOf(fan[0]);
        if (!hasFan[vertex]) {
            hasFan.Set(vertex);
            return;
        }
        const int copy = VNum();
        v.push_back(v[vertex]);
        for (const Corner corner : fan) {
            f[corner.face].vtx[corner.index] = copy;
            // An edge runs from `v1` to `v2` along `f1` and backwards along `f2`, so the end to
            // move depends on this face's side of it.
            MNEdge& leaving = e[table.EdgeOf(corner)];
            MNEdge& arriving = e[table.EdgeOf(table.Previous(corner))];
            (leaving.f1 == corner.face ? leaving.v1 : leaving.v2) = copy;
            (arriving.f1 == corner.face ? arriving.v2 : arriving.v1) = copy;
        }
    });
    if (VNum() == hasFan.GetSize())
        return false;
    BuildVertexLists();
    return true;
}

void MNMesh::OrderVerts()
{
    FillInMesh();
    ClearVertexLists();
    const CornerTable table(*this);
    ForEachFan(*this, table, [&](const Tab<Corner>& fan) {
        const int vertex = table.VertexOf(fan[0]);
        for (const Corner corner : fan) {
            vedg[vertex].push_back(table.EdgeOf(corner));
            vfac[vertex].push_back(corner.face);
        }
        // An open fan has one edge more than it has corners: three corners give three leaving
        // edges, and this adds the fourth.
        if (!table.NextInFan(fan.back()))
            vedg[vertex].push_back(table.EdgeOf(table.Previous(fan.back())));
    });
    RemoveRepeats(vedg, ENum());
    RemoveRepeats(vfac, FNum());
}
