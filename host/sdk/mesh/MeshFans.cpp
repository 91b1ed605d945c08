#include "sdk/mesh/CornerTable.h"

namespace {

/// Calls `visit(corners)` for each fan of corners round a vertex, in walking order.
template <class Visit>
void ForEachFan(const MNMesh& mesh, const CornerTable& table, Visit&& visit)
{
    BitArray walked(table.KeyCount());
    Tab<Corner> fan;
    ForEachCorner(mesh, [&](Corner start) {
        if (walked[table.KeyOf(start)])
            return;
        fan.clear();
        for (Corner corner = table.FirstInFan(start); corner && !walked[table.KeyOf(corner)];
             corner = table.NextInFan(corner)) {
            walked.Set(table.KeyOf(corner));
            fan.push_back(corner);
        }
        visit(fan);
    });
}

/// Keeps the first of each index, all below `limit`, in each list.
void RemoveRepeats(Tab<IndexList>& lists, int limit)
{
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
        if (!table.NextInFan(fan.back()))
            vedg[vertex].push_back(table.EdgeOf(table.Previous(fan.back())));
    });
    RemoveRepeats(vedg, ENum());
    RemoveRepeats(vfac, FNum());
}
