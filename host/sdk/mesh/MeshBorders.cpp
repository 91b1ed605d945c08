#include "sdk/mesh/CornerTable.h"

#include <ranges>

void MNMesh::GetBorder(MNMeshBorder& border, MNSelectionLevel level, unsigned flag) const
{
    border.Clear();
    const CornerTable table(*this);
    BitArray walked(ENum());
    for (int first = 0; first < ENum(); ++first) {
        Tab<int> loop;
        for (Corner side = table.OpenSide(first); side && !walked[table.EdgeOf(side)];
             side = table.FirstInFan(table.Next(side))) {
            loop.push_back(table.EdgeOf(side));
            walked.Set(loop.back());
        }
        const auto isWanted = [&](int edge) { return level == MNM_SL_OBJECT || e[edge].GetFlag(flag); };
        if (!loop.empty() && std::ranges::all_of(loop, isWanted))
            border.loops.push_back(std::move(loop));
    }
}

void MNMesh::FillInBorders(const MNMeshBorder& border)
{
    FillInMesh();
    const CornerTable table(*this);
    for (const Tab<int>& loop : border.loops) {
        if (!std::ranges::all_of(loop, [&](int edge) { return e[edge].IsOpen() && table.OpenSide(edge); }))
            continue;
        MNFace cap;
        Tab<Corner> sources;
        for (const int edge : std::views::reverse(loop))
            if (e[edge].v1 != e[edge].v2) {
                cap.vtx.push_back(e[edge].v2);
                cap.edg.push_back(edge);
                sources.push_back(table.Next(table.OpenSide(edge)));
            }
        if (cap.Degree() < 3)
            continue;
        const int face = FNum();
        for (const int edge : cap.edg)
            e[edge].f2 = face;
        cap.material = f[sources[0].face].material;
        CopyMapCorners(face, sources);
        f.push_back(std::move(cap));
        RetriangulateFace(face);
    }
    BuildVertexLists();
}
