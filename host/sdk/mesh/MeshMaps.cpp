/*
 * Keeps the texture maps of a mesh, one per channel, in step with its faces. A map has its own
 * vertices and faces, and a map face is used only where `MapAgrees` finds that it matches the mesh
 * face of the same number. Seam tests, corner copying and the splitting of shared map vertices all
 * go through that check, so a map that is short or differs in places is passed over there. Lookups
 * go through `M`, which gives null for a channel that is not present.
 */
#include "sdk/mesh/CornerTable.h"

#include <utility>

namespace {

bool HasVertex(const MNMap& map, int mapVertex)
{
    return mapVertex >= 0 && mapVertex < map.VNum();
}

} // namespace

MNMap* MNMesh::M(int channel)
{
    return const_cast<MNMap*>(std::as_const(*this).M(channel));
}

const MNMap* MNMesh::M(int channel) const
{
    const auto found = channels.find(channel);
    return found != channels.end() && found->second.present ? &found->second.map : nullptr;
}

void MNMesh::InitMap(int channel)
{
    channels[channel] = {{}, true};
}

void MNMesh::ClearMap(int channel)
{
    if (M(channel))
        channels[channel] = {};
}

// Must hold before a corner number of the mesh face may index `tv`, as the map can have fewer
// faces or other corner counts.
bool MNMesh::MapAgrees(const MNMap& map, int face) const
{
    return face < map.FNum() && map.f[face].Degree() == f[face].Degree();
}

bool MNMesh::IsEdgeMapSeam(int channel, int edge) const
{
    const MNMap* map = M(channel);
    const int f1 = e[edge].f1;
    const int f2 = e[edge].f2;
    if (!map || e[edge].IsOpen() || !MapAgrees(*map, f1) || !MapAgrees(*map, f2))
        return false;
    const int corner1 = f[f1].EdgeIndex(edge);
    const int corner2 = f[f2].EdgeIndex(edge);
    const IndexList& tv1 = map->f[f1].tv;
    const IndexList& tv2 = map->f[f2].tv;
    // The two faces run along the edge in opposite directions, so the corner where one starts is
    // compared with the corner where the other ends.
    return tv1[corner1] != tv2[f[f2].NextCorner(corner2)] || tv2[corner2] != tv1[f[f1].NextCorner(corner1)];
}

void MNMesh::CopyMapCorners(int face, std::span<const Corner> sources)
{
    for (auto& [number, channel] : channels) {
        MNMap& map = channel.map;
        if (!std::ranges::all_of(sources, [&](Corner source) { return MapAgrees(map, source.face); }))
            continue;
        // Collected before the map changes, because `face` may be among the sources and
        // `setNumFaces` may move the faces.
        IndexList mapVertices;
        for (const Corner source : sources)
            mapVertices.push_back(map.f[source.face].tv[source.index]);
        map.setNumFaces(std::max(map.FNum(), face + 1));
        map.f[face].tv = std::move(mapVertices);
    }
}

void MNMesh::EliminateIsoMapVerts(int channel)
{
    MNMap* map = M(channel);
    if (!map)
        return;
    BitArray used(map->VNum());
    for (const MNMapFace& face : map->f)
        for (const int mapVertex : face.tv)
            if (HasVertex(*map, mapVertex))
                used.Set(mapVertex);

    Tab<int> newIndex(map->VNum());
    int count = 0;
    used.ForEachSet([&](int mapVertex) {
        newIndex[mapVertex] = count;
        map->v[count++] = map->v[mapVertex];
    });
    // Renumbering comes before the shrink, since `HasVertex` tests against the old count. With
    // only 1 and 4 of five vertices used, 4 becomes 1; had the count already been 2, index 4 would
    // fail the test and stay.
    for (MNMapFace& face : map->f)
        for (int& mapVertex : face.tv)
            if (HasVertex(*map, mapVertex))
                mapVertex = newIndex[mapVertex];
    map->setNumVerts(count);
}

void MNMesh::EliminateDoubledMappingVerts()
{
    for (auto& entry : channels) {
        MNMap& map = entry.second.map;
        Tab<int> owners(map.VNum(), -1);
        std::map<std::pair<int, int>, int> copies;
        ForEachCorner(*this, [&](Corner corner) {
            if (!MapAgrees(map, corner.face))
                return;
            const int vertex = f[corner.face].vtx[corner.index];
            int& mapVertex = map.f[corner.face].tv[corner.index];
            // Tested against the original count, so that an index out of range at the start does
            // not come to mean a copy added since.
            if (mapVertex < 0 || mapVertex >= owners.size())
                return;
            if (owners[mapVertex] < 0)
                owners[mapVertex] = vertex;
            if (owners[mapVertex] == vertex)
                return;
            // Keyed by both vertices, so corners share a copy: if mesh vertex 2 owns map vertex 5,
            // all corners of mesh vertex 9 that use 5 move to one new vertex.
            const auto [copy, isNew] = copies.try_emplace({mapVertex, vertex}, map.VNum());
            if (isNew)
                map.NewVert(map.v[mapVertex]);
            mapVertex = copy->second;
        });
    }
}
