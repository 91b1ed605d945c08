#include "model/UVClusterData.h"
#include "model/UVClusterSelectionData.h"

namespace {

constexpr int regularValence = 4;
constexpr int quadDegree = 4;

/// Two open edges count as sharing the face that neither has.
bool ShareFace(const UVEdge& a, const UVEdge& b)
{
    return a.face == b.face || a.face == b.otherFace || a.otherFace == b.face || a.otherFace == b.otherFace;
}

bool ShareUVVertex(const UVEdge& a, const UVEdge& b)
{
    return a.uvA == b.uvA || a.uvA == b.uvB || a.uvB == b.uvA || a.uvB == b.uvB;
}

/// False for an index outside the table and for the empty slot of an edge that only dead faces use.
bool IsUVEdge(const Tab<UVEdge>& edges, int id)
{
    return id >= 0 && id < edges.size() && edges[id].face >= 0;
}

/// Spreads from `seed` breadth first. `step(edge, take)` offers `take` each group of candidates for the edge
/// after `edge`; of a group, the first that is not visited and does not `touch` the edge joins the path. A
/// seed that is no UV edge, such as the empty slot of an edge that only dead faces use, is the whole path.
void WalkFrom(int seed, const Tab<UVEdge>& edges, UBuffer& visited, Tab<int>& path, const auto& touch,
              const auto& step)
{
    visited.Clear();
    int next = path.size();
    path.push_back(seed);
    for (; next < path.size(); ++next) {
        const int id = path[next];
        if (!IsUVEdge(edges, id) || visited.Contains(id))
            continue;
        step(id, [&](std::span<const int> candidates) {
            const auto found = std::ranges::find_if(candidates, [&](int candidate) {
                return !visited.Contains(candidate) && !touch(edges[id], edges[candidate]);
            });
            if (found != candidates.end())
                path.push_back(*found);
        });
        visited.AppendUnique(id);
    }
}

} // namespace

void UVClusterSelectionData::GetEdgeLoop(int seed, Tab<int>& loop)
{
    WalkFrom(seed, owner.uvEdges, visited, loop, ShareFace, [&](int id, const auto& take) {
        for (const int uvVertex : {owner.uvEdges[id].uvA, owner.uvEdges[id].uvB})
            if (owner.UvVertMapUVEdges[uvVertex].size() == regularValence)
                take(owner.UvVertMapUVEdges[uvVertex]);
    });
}

void UVClusterSelectionData::GetEdgeRing(int seed, Tab<int>& ring)
{
    WalkFrom(seed, owner.uvEdges, visited, ring, ShareUVVertex, [&](int id, const auto& take) {
        const UVEdge& edge = owner.uvEdges[id];
        if (edge.seam && id != seed)
            return;
        for (const int face : {edge.face, edge.seam ? -1 : edge.otherFace})
            if (face >= 0 && owner.FaceMapUVEdges[face].size() == quadDegree)
                take(owner.FaceMapUVEdges[face]);
    });
}

void UVClusterSelectionData::ExpandToEdgeLoops(const BitArray& seeds, BitArray& result)
{
    Expand(&UVClusterSelectionData::GetEdgeLoop, seeds, result);
}

void UVClusterSelectionData::ExpandToEdgeRings(const BitArray& seeds, BitArray& result)
{
    Expand(&UVClusterSelectionData::GetEdgeRing, seeds, result);
}

void UVClusterSelectionData::Expand(Walk walk, const BitArray& seeds, BitArray& result)
{
    BitArray remaining = seeds;
    Tab<int> path;
    seeds.ForEachSet([&](int seed) {
        if (!remaining[seed])
            return;
        path.clear();
        (this->*walk)(seed, path);
        for (const int id : path) {
            remaining.Clear(id);
            result.Set(id);
        }
    });
}

void UVClusterSelectionData::PickEdgeLoop(int seed)
{
    // The picked list holds UV edges only, and a seed that is none has no loop.
    if (!IsUVEdge(owner.uvEdges, seed))
        return;
    Tab<int> loop;
    GetEdgeLoop(seed, loop);
    kinds[ElementKind::Edge].picked.Clear();
    kinds[ElementKind::Edge].picked.AppendUnique(loop);
}
