/*
 * Supplies the mesh tests with meshes to try and with checks on how faces, edges and vertices
 * refer to each other. The link check works out from the live faces alone what the edges and the
 * lists round the vertices should hold, then compares.
 */
#include "host/sdk/mesh/MeshChecks.h"

#include <gmock/gmock.h>

#include <set>

// A failed assertion leaves only this function; the calling test carries on.
void ExpectLinked(const MNMesh& mesh)
{
    ASSERT_TRUE(mesh.GetFlag(MN_MESH_FILLED_IN));
    std::vector<std::set<int>> edgesAt(mesh.VNum()), facesAt(mesh.VNum());
    std::vector<int> uses(mesh.ENum());
    for (int i = 0; i < mesh.FNum(); ++i) {
        const MNFace& face = mesh.f[i];
        for (int corner = 0; corner < face.Degree() && !face.GetFlag(MN_DEAD); ++corner) {
            const MNEdge& edge = mesh.e[face.edg[corner]];
            const int from = face.vtx[corner], to = face.vtx[face.NextCorner(corner)];
            // The first face runs along the edge from `v1` to `v2` and the second runs back. A
            // side from a vertex to itself fits both ways, so it is accepted only as a first use.
            ASSERT_TRUE((edge.f1 == i && edge.v1 == from && edge.v2 == to) ||
                        (edge.f2 == i && edge.v2 == from && edge.v1 == to && from != to));
            ASSERT_FALSE(mesh.v[from].GetFlag(MN_DEAD));
            ++uses[face.edg[corner]];
            edgesAt[from].insert(face.edg[corner]);
            edgesAt[to].insert(face.edg[corner]);
            facesAt[from].insert(i);
        }
    }
    for (int i = 0; i < mesh.ENum(); ++i) {
        const MNEdge& edge = mesh.e[i];
        ASSERT_NE(edge.f1, edge.f2);
        ASSERT_EQ(uses[i], edge.GetFlag(MN_DEAD) ? 0 : edge.IsOpen() ? 1 : 2);
    }
    // Sorts its own copy, so the mesh keeps its order. An entry listed twice fails, as the set
    // holds it once.
    const auto holds = [](IndexList list, const std::set<int>& expected) {
        std::ranges::sort(list);
        return std::ranges::equal(list, expected);
    };
    for (int i = 0; i < mesh.VNum(); ++i)
        ASSERT_TRUE(holds(mesh.vedg[i], edgesAt[i]) && holds(mesh.vfac[i], facesAt[i])) << "vertex " << i;
}

std::vector<MNMesh> TrialMeshes()
{
    std::vector<MNMesh> meshes;
    for (const NamedMesh& small : SmallMeshes())
        meshes.push_back(small.recipe.Build());
    // The fixed seed gives the same meshes on every run.
    std::mt19937 random(1);
    for (int i = 0; i < 200; ++i) {
        MeshRecipe recipe = HostileMesh(random, 4 + i % 37);
        // Leaves the map one face short, one face a corner short, and two corners pointing outside
        // the map's vertices.
        if (i % 4 == 1) {
            recipe.uvFaces.pop_back();
            recipe.uvFaces[0].pop_back();
            recipe.uvFaces[1][0] = -7;
            recipe.uvFaces[2][1] = 1000;
        }
        for (Point3& point : recipe.points)
            point = point * (i % 4 == 2 ? 1.5e38f : 1);
        MNMesh& mesh = meshes.emplace_back(recipe.Build());
        if (i % 4 == 3) {
            mesh.f[1].SetFlag(MN_DEAD);
            mesh.DeleteFlaggedFaces(MN_DEAD);
        }
    }
    return meshes;
}

MNMesh MeshFrom(const std::vector<Point3>& points, const std::vector<std::vector<int>>& faces)
{
    // Points and faces double as the map, so each corner's map vertex has the number of its mesh
    // vertex.
    return MeshRecipe{points, points, faces, faces}.Build();
}

int CountOpenEdges(const MNMesh& mesh)
{
    return static_cast<int>(std::ranges::count_if(
        mesh.e, [](const MNEdge& edge) { return edge.IsOpen() && !edge.GetFlag(MN_DEAD); }));
}

bool RepeatsAnEdge(const MNMesh& mesh)
{
    std::set<std::pair<int, int>> ends;
    // Ordering the two ends makes edges that run opposite ways compare equal; the first failed
    // insertion is a repeat.
    return !std::ranges::all_of(
        mesh.e, [&](const MNEdge& edge) { return ends.insert(std::minmax(edge.v1, edge.v2)).second; });
}
