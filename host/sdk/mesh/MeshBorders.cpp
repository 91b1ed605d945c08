/*
 * Finds the open borders of a mesh and closes them with faces. `GetBorder` walks the open edges
 * through a `CornerTable`; `FillInBorders` cuts the loops at repeated vertices and caps each part.
 * A cap shares the border's edges by taking their empty `f2`. `GetBorder` needs a mesh that is
 * filled in already, as it is const and does not do that itself.
 */
#include "sdk/mesh/CornerTable.h"

#include <unordered_map>

namespace {

/// Cuts a loop wherever it comes back to a vertex, so that holes which touch are closed one by one.
void AppendSimpleLoops(const MNMesh& mesh, const Tab<int>& loop, Tab<Tab<int>>& simpleLoops)
{
    Tab<int> path;
    std::unordered_map<int, int> placeInPath;
    for (const int edge : loop) {
        placeInPath[mesh.e[edge].v1] = path.size();
        path.push_back(edge);
        // With edges 0-1, 1-2, 2-3, 3-1, 1-4, 4-0, the fourth comes back to 1, so 1-2, 2-3, 3-1
        // split off and 0-1 stays. The last two then complete a second loop.
        const auto start = placeInPath.find(mesh.e[edge].v2);
        if (start == placeInPath.end())
            continue;
        const int first = start->second;
        simpleLoops.push_back({path.begin() + first, path.end()});
        for (const int closed : simpleLoops.back())
            placeInPath.erase(mesh.e[closed].v1);
        path.resize(first);
    }
}

} // namespace

void MNMesh::GetBorder(MNMeshBorder& border, MNSelectionLevel level, unsigned flag) const
{
    border.Clear();
    const CornerTable table(*this);
    BitArray walked(ENum());
    for (int first = 0; first < ENum(); ++first) {
        Tab<int> loop;
        // The corner after a side is at the side's end, and the start of its fan is the open side
        // that leaves that vertex.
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
    Tab<Tab<int>> holes;
    for (const Tab<int>& loop : border.loops)
        AppendSimpleLoops(*this, loop, holes);

    // The table keeps the state before the first cap, while `f2` changes with each one, so a hole
    // that is listed twice is filled once. A dead edge has no side in the table.
    const auto isOpen = [&](int edge) { return e[edge].IsOpen() && table.OpenSide(edge); };
    for (const Tab<int>& hole : holes) {
        if (hole.size() < 3 || !std::ranges::all_of(hole, isOpen))
            continue;
        const int face = FNum();
        MNFace cap;
        Tab<Corner> sources;
        // Goes backwards and starts at `v2`, so that the cap runs against its neighbours: the
        // border 0-1, 1-2, 2-0 gives the cap 0, 2, 1.
        for (int i = hole.size() - 1; i >= 0; --i) {
            const int edge = hole[i];
            cap.vtx.push_back(e[edge].v2);
            cap.edg.push_back(edge);
            e[edge].f2 = face;
            sources.push_back(table.Next(table.OpenSide(edge)));
        }
        cap.material = f[sources[0].face].material;
        CopyMapCorners(face, sources);
        f.push_back(std::move(cap));
        RetriangulateFace(face);
    }
    BuildVertexLists();
}
