#include "sdk/mesh/CornerTable.h"

#include <numeric>

namespace {

/// A side of a face, filed under the lower of its two vertices.
struct Side
{
    int higherVertex;
    /// Its place in the order of `ForEachCorner`.
    int number;
    int face;
    bool ascends;

    bool operator<(const Side& other) const
    {
        return std::pair(higherVertex, number) < std::pair(other.higherVertex, other.number);
    }
};

std::pair<int, int> EndsOf(const MNMesh& mesh, Corner corner)
{
    const MNFace& face = mesh.f[corner.face];
    return {face.vtx[corner.index], face.vtx[face.NextCorner(corner.index)]};
}

/// Gives each of `sides`, which join the same two vertices, the earliest free side of another face that runs
/// the opposite way.
void PairUp(std::span<const Side> sides, Tab<int>& earlierTwins)
{
    IndexList waiting[2];
    int taken[2] = {};
    for (int i = 0; i < std::ssize(sides); ++i) {
        const Side& side = sides[i];
        const IndexList& opposite = waiting[!side.ascends];
        int& next = taken[!side.ascends];
        // Sides come in face order: if the earliest is of this face, so are the rest.
        if (next < opposite.size() && sides[opposite[next]].face != side.face)
            earlierTwins[side.number] = sides[opposite[next++]].number;
        else
            waiting[side.ascends].push_back(i);
    }
}

/// For each side, the number of the earlier side whose edge it shares, or -1. Sorting, unlike a search of the
/// edges round a vertex, stays quick at a pole.
Tab<int> FindEarlierTwins(const MNMesh& mesh)
{
    Tab<int> starts(mesh.VNum() + 1);
    ForEachCorner(mesh, [&](Corner corner) {
        const auto [from, to] = EndsOf(mesh, corner);
        MaxSDK::CheckIndex(from, mesh.VNum());
        ++starts[std::min(from, to)];
    });
    std::partial_sum(starts.begin(), starts.end(), starts.begin());

    Tab<Side> sides(starts.back());
    int number = 0;
    ForEachCorner(mesh, [&](Corner corner) {
        const auto [from, to] = EndsOf(mesh, corner);
        sides[--starts[std::min(from, to)]] = {std::max(from, to), number++, corner.face, from < to};
    });

    Tab<int> earlierTwins(sides.size(), -1);
    for (int vertex = 0; vertex < mesh.VNum(); ++vertex) {
        auto first = sides.begin() + starts[vertex];
        const auto last = sides.begin() + starts[vertex + 1];
        std::sort(first, last);
        while (first != last) {
            const auto runEnd = std::find_if(
                first, last, [&](const Side& side) { return side.higherVertex != first->higherVertex; });
            PairUp({first, runEnd}, earlierTwins);
            first = runEnd;
        }
    }
    return earlierTwins;
}

void AppendOnce(IndexList& ascending, int index)
{
    if (ascending.empty() || ascending.back() != index)
        ascending.push_back(index);
}

} // namespace

void MNMesh::FillInMesh()
{
    if (GetFlag(MN_MESH_FILLED_IN))
        return;
    BuildEdges();
    BuildVertexLists();
    for (int face = 0; face < FNum(); ++face)
        if (!f[face].GetFlag(MN_DEAD) && !f[face].HasStoredTriangles())
            RetriangulateFace(face);
    SetFlag(MN_MESH_FILLED_IN);
}

void MNMesh::BuildEdges()
{
    // Each entry is replaced by the side's edge once that is known.
    Tab<int> links = FindEarlierTwins(*this);
    e.clear();
    e.reserve(static_cast<int>(std::ranges::count(links, -1)));
    for (MNFace& face : f)
        face.edg.clear();

    int number = 0;
    ForEachCorner(*this, [&](Corner corner) {
        int& link = links[number++];
        if (link < 0) {
            const auto [from, to] = EndsOf(*this, corner);
            link = AppendEdge(from, to, corner.face);
        } else {
            link = links[link];
            e[link].f2 = corner.face;
        }
        f[corner.face].edg.push_back(link);
    });
}

int MNMesh::AppendEdge(int from, int to, int face)
{
    e.push_back({{}, from, to, face});
    return ENum() - 1;
}

void MNMesh::ClearVertexLists()
{
    for (Tab<IndexList>* lists : {&vedg, &vfac}) {
        lists->clear();
        lists->resize(VNum());
    }
}

void MNMesh::BuildVertexLists()
{
    ClearVertexLists();
    for (int edge = 0; edge < ENum(); ++edge)
        if (!e[edge].GetFlag(MN_DEAD))
            for (const int vertex : {e[edge].v1, e[edge].v2})
                AppendOnce(vedg[vertex], edge);
    ForEachCorner(*this,
                  [&](Corner corner) { AppendOnce(vfac[f[corner.face].vtx[corner.index]], corner.face); });
}
