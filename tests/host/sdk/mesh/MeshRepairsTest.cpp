/*
 * Tests the operations that repair, thin out and reorder a mesh: splitting vertices, ordering what
 * lies round them, dropping null edges, tidying maps and deleting faces. Broad tests run over all
 * the trial meshes and check what must hold for any input, mostly through `ExpectLinked`. Small
 * hand-made meshes then pin down exact numbers. Deletion takes two steps, flagging or deleting
 * faces first and closing the gaps with `CollapseDeadStructs` after, and the numbering changes
 * only in the second.
 */
#include "host/sdk/mesh/MeshChecks.h"
#include "support/SceneTest.h"

#include <functional>
#include <set>

using testing::ElementsAre;

namespace {

/// The UV at each corner of each face; nothing where the map has none.
std::vector<Point3> CornerUVs(const MNMap& map)
{
    // Goes by position and not by map vertex number, so the lists from before and after a repair
    // match even if the map's vertices were split or renumbered.
    std::vector<Point3> uvs;
    for (const MNMapFace& face : map.f)
        for (const int mapVertex : face.tv)
            if (mapVertex >= 0 && mapVertex < map.VNum())
                uvs.push_back(map.v[mapVertex]);
    return uvs;
}

} // namespace

TEST(MeshRepairs, SplittingLeavesOneFanAtEachVertexAndMovesNothing)
{
    for (const MNMesh& before : TrialMeshes()) {
        MNMesh mesh = before;
        // The return value must be true exactly when vertices were added, and a second pass must
        // find nothing left to split.
        const bool split = mesh.EliminateBadVerts();
        EXPECT_EQ(split, mesh.VNum() > before.VNum());
        EXPECT_FALSE(mesh.EliminateBadVerts());
        mesh.OrderVerts();
        ExpectLinked(mesh);
        EXPECT_EQ(*mesh.M(1), *before.M(1));
        for (int face = 0; face < before.FNum(); ++face) {
            ASSERT_EQ(mesh.f[face].edg, before.f[face].edg);
            for (int corner = 0; corner < mesh.f[face].Degree(); ++corner)
                ASSERT_EQ(mesh.P(mesh.f[face].vtx[corner]), before.P(before.f[face].vtx[corner]));
        }
        // A single fan of faces has open edges only at its two ends, or none if it closes. A third
        // open edge would mean that a second fan is still attached.
        for (const IndexList& edges : mesh.vedg)
            ASSERT_LE(std::ranges::count_if(edges, [&](int edge) { return mesh.e[edge].IsOpen(); }), 2);
    }
}

TEST(MeshRepairs, OnlyFurtherFansAreSplitOff)
{
    for (const NamedMesh& small : SmallMeshes()) {
        MNMesh mesh = small.recipe.Build();
        EXPECT_EQ(mesh.EliminateBadVerts(), small.name == "BowTie") << small.name;
    }
    // Corner 0 of each face is moved to vertex 0, so the fans of faces 0 to 3 and 4 to 6 meet
    // there. The first fan keeps the vertex; the other gets a new one at the end of the list, with
    // the flags of the old.
    MeshRecipe twoCones = Pole(4).Append(Pole(3));
    for (std::vector<int>& face : twoCones.faces)
        face[0] = 0;
    MNMesh mesh = twoCones.Build();
    mesh.v[0].SetFlag(MN_SEL);
    ASSERT_TRUE(mesh.EliminateBadVerts());
    EXPECT_THAT(mesh.vfac[0], ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(mesh.vfac.back(), ElementsAre(4, 5, 6));
    EXPECT_TRUE(mesh.v.back().GetFlag(MN_SEL));
}

TEST(MeshRepairs, OrderedFacesLieBetweenConsecutiveEdges)
{
    for (MNMesh& mesh : TrialMeshes()) {
        mesh.OrderVerts();
        ExpectLinked(mesh);
    }
    for (const NamedMesh& small : SmallMeshes()) {
        MNMesh mesh = small.recipe.Build();
        // Only a vertex with a single fan can have all its faces between consecutive edges, so the
        // splitting comes before the ordering.
        mesh.EliminateBadVerts();
        mesh.OrderVerts();
        for (int vertex = 0; vertex < mesh.VNum(); ++vertex) {
            const IndexList& edges = mesh.vedg[vertex];
            for (int i = 0; i < mesh.vfac[vertex].size(); ++i) {
                const IndexList& sides = mesh.f[mesh.vfac[vertex][i]].edg;
                // In a closed fan of four faces, face 3 lies between edges 3 and 0, hence the
                // wrap. An open fan of two faces has three edges and never wraps.
                ASSERT_TRUE(sides.contains(edges[i]) && sides.contains(edges[(i + 1) % edges.size()]));
            }
        }
    }
}

TEST(MeshRepairs, NullEdgesGoAndTheNeighboursOfAVanishedFaceMeet)
{
    MeshRecipe recipe = Grid(2, 1);
    // The first quad has a side from 0 to 0. The middle face has one from 1 to 1, and without it
    // only two sides between 1 and 4 remain, so the face vanishes and the quads on either side
    // must share one edge.
    recipe.faces = recipe.uvFaces = {{0, 1, 4, 3, 0}, {1, 1, 4}, {1, 2, 5, 4}};
    MNMesh mesh = recipe.Build();
    // This is the second quad's side towards the vanishing face; its flag must survive on the edge
    // that the quads end up sharing.
    mesh.e[mesh.f[2].edg[3]].SetFlag(MN_SEL);
    mesh.EliminateNullEdges();

    const MNMesh expected = Grid(2, 1).Build();
    EXPECT_EQ(*mesh.M(1), *expected.M(1));
    EXPECT_EQ(mesh.f[0].vtx, expected.f[0].vtx);
    BitArray selected;
    mesh.getEdgesByFlag(selected, MN_SEL);
    EXPECT_EQ(selected, BitsOf(expected.ENum(), {EdgeBetween(mesh, 1, 4)}));

    // A quad with a doubled corner is a triangle still.
    MNMesh triangle = MeshFrom({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 2}});
    triangle.EliminateNullEdges();
    ASSERT_EQ(triangle.FNum(), 1);
    EXPECT_FALSE(triangle.f[0].GetFlag(MN_DEAD));
    EXPECT_EQ(triangle.f[0].vtx, IndexList({0, 1, 2}));
    // A concave one is cut into triangles anew, which all face its way.
    MNMesh arrow = MeshFrom({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {2, 4, 0}}, {{0, 1, 1, 2, 3}});
    arrow.EliminateNullEdges();
    arrow.Triangulate();
    ASSERT_EQ(arrow.FNum(), 2);
    for (int face = 0; face < arrow.FNum(); ++face)
        EXPECT_GT(arrow.GetFaceNormal(face, false).z, 0) << face;

    for (MNMesh& trial : TrialMeshes()) {
        trial.EliminateNullEdges();
        ExpectLinked(trial);
        EXPECT_TRUE(std::ranges::none_of(trial.e, [](const MNEdge& edge) { return edge.v1 == edge.v2; }));
    }
}

TEST(MeshRepairs, MapRepairsKeepEveryUVAndLeaveEachMapVertexToOneVertex)
{
    for (MNMesh& mesh : TrialMeshes()) {
        // Dead faces go first, so the loops below can take every face as live.
        mesh.CollapseDeadStructs();
        const MNMap& map = *mesh.M(1);
        const std::vector<Point3> uvs = CornerUVs(map);
        mesh.EliminateIsoMapVerts(1);
        mesh.EliminateDoubledMappingVerts();
        EXPECT_EQ(CornerUVs(map), uvs);
        // With a different number of faces, map and mesh cannot be matched corner by corner, so
        // only the UVs are compared.
        if (map.FNum() != mesh.FNum())
            continue;
        std::map<int, int> owners;
        for (int face = 0; face < mesh.FNum(); ++face)
            for (int corner = 0; corner < mesh.f[face].Degree(); ++corner) {
                const int vertex = mesh.f[face].vtx[corner];
                // `emplace` keeps the first vertex recorded for a map vertex, so a second,
                // different one fails here. The count after the loops shows that no map vertex is
                // left unused.
                ASSERT_EQ(owners.emplace(map.f[face].tv[corner], vertex).first->second, vertex);
            }
        EXPECT_EQ(std::ssize(owners), map.VNum());
    }
    // A corner that points one past the last map vertex is left as it is.
    MNMesh broken = Grid(1, 1).Build();
    MNMap& map = *broken.M(1);
    // The number of map vertices is the smallest index out of range, where a check that is off by
    // one would show.
    map.f[0].tv[0] = map.VNum();
    EXPECT_NO_THROW(broken.EliminateDoubledMappingVerts());
    EXPECT_EQ(map.f[0].tv[0], map.VNum());
}

TEST(MeshRepairs, DeletingFacesTakesOnlyWhatTheyAloneUsed)
{
    // The strip has 8 vertices, 10 edges and 3 faces. Face 0 alone uses vertices 0 and 4 and three
    // of the edges, which leaves 6, 7 and 2.
    MNMesh mesh = Grid(3, 1).Build();
    const MNMapFace lastMapFace = mesh.M(1)->f[2];
    mesh.f[0].SetFlag(MN_SEL);
    mesh.e[EdgeBetween(mesh, 1, 5)].SetFlag(MN_SEL);
    mesh.DeleteFlaggedFaces(MN_SEL);
    ExpectLinked(mesh);
    mesh.CollapseDeadStructs();
    ExpectLinked(mesh);

    EXPECT_EQ(std::tuple(mesh.VNum(), mesh.ENum(), mesh.FNum()), std::tuple(6, 7, 2));
    EXPECT_EQ(mesh.P(0), Point3(1, 0, 0));
    // The map face moves from place 2 to 1 but keeps its corner numbers, so the map's vertices are
    // not renumbered.
    EXPECT_EQ(mesh.M(1)->f[1], lastMapFace);
    // Without vertices 0 and 4, the old vertices 1 and 5 become 0 and 3. The edge between them
    // still serves face 1 and keeps its flag.
    EXPECT_TRUE(mesh.e[EdgeBetween(mesh, 0, 3)].GetFlag(MN_SEL));

    // A face that is only flagged dead goes as if it had been deleted.
    MNMesh flagged = Grid(3, 1).Build();
    flagged.f[0].SetFlag(MN_DEAD);
    flagged.CollapseDeadStructs();
    ExpectLinked(flagged);
    EXPECT_EQ(std::tuple(flagged.VNum(), flagged.ENum(), flagged.FNum()), std::tuple(6, 7, 2));

    // A map face beyond the mesh's last face stays.
    MNMesh longerMap = Grid(3, 1).Build();
    // The mesh has three faces and the map now four; removing the first from both leaves the map
    // three.
    longerMap.M(1)->setNumFaces(4);
    longerMap.f[0].SetFlag(MN_DEAD);
    longerMap.CollapseDeadStructs();
    EXPECT_EQ(longerMap.M(1)->FNum(), 3);
}

TEST(MeshRepairs, AnEdgeStaysSharedWhenItsLaterFaceBecomesTheFirst)
{
    // Cutting the pentagon leaves the side it shares with the triangle to a triangle appended after it, so
    // the edge's first face comes after its second. Once the pentagon's first triangle goes, the triangle
    // it shares the side with is face 0.
    MNMesh mesh = MeshFrom(
        {{0, 0, 0}, {2.2f, 0, 0}, {3.1f, 1.4f, 0}, {1.1f, 2.3f, 0}, {-0.7f, 1.3f, 0}, {4.3f, -0.2f, 0}},
        {{3, 4, 0, 1, 2}, {1, 5, 2}});
    mesh.Triangulate();
    // Faces 0 and 1 are the pentagon's first piece and the triangle, so a number above 1 confirms
    // that an appended piece comes first on this edge. Without that the test would prove nothing.
    ASSERT_GT(mesh.e[EdgeBetween(mesh, 1, 2)].f1, 1);
    mesh.f[0].SetFlag(MN_DEAD);
    mesh.CollapseDeadStructs();
    ExpectLinked(mesh);
    const MNEdge& shared = mesh.e[EdgeBetween(mesh, 1, 2)];
    // Closing the gap moves the triangle from 1 to 0. Zero is a real face here and must not be
    // taken for a missing second face.
    EXPECT_EQ(shared.f2, 0);
    EXPECT_FALSE(shared.IsOpen());
    EXPECT_EQ(shared.OtherFace(0), shared.f1);
}

TEST(MeshRepairs, AMeshMadeFaceByFaceGetsItsEdgesFromWhicheverCallFirstNeedsThem)
{
    const auto recipe = [](std::vector<Point3> points, std::vector<std::vector<int>> faces) {
        return MeshRecipe{points, points, faces, faces};
    };
    const std::vector<Point3> strip = {{0, 0, 0},    {1.3f, 0, 0},    {2.9f, 0, 0},
                                       {0, 1.7f, 0}, {1.3f, 1.7f, 0}, {2.9f, 1.7f, 0}};
    // The second quad stands at a right angle to the first.
    const std::vector<Point3> fold = {{0, 0, 0},    {1.3f, 0, 0},    {1.3f, 1.7f, 0},
                                      {0, 1.7f, 0}, {1.3f, 0, 1.1f}, {1.3f, 1.7f, 1.1f}};
    struct Row
    {
        const char* name;
        MeshRecipe mesh;
        std::function<void(MNMesh&)> call;
        /// Vertices, edges, faces and distinct smoothing groups.
        std::tuple<int, int, int, int> counts;
    };
    // Cutting two quads adds a diagonal to each, so 7 edges become 9. In the splitting row the
    // triangles meet only at vertex 1, which is doubled: 6 points, one of them unused, become 7
    // vertices, with 3 edges for each triangle.
    const std::vector<Row> rows = {
        {"cutting into triangles", Grid(2, 1), [](MNMesh& mesh) { mesh.Triangulate(); }, {6, 9, 4, 1}},
        {"deleting a face",
         Grid(2, 1),
         [](MNMesh& mesh) {
             mesh.f[0].SetFlag(MN_SEL);
             mesh.DeleteFlaggedFaces(MN_SEL);
             mesh.CollapseDeadStructs();
         },
         {4, 4, 1, 1}},
        {"dropping a side from a vertex to itself",
         recipe(strip, {{0, 1, 4, 3}, {1, 2, 5, 5, 4}}),
         [](MNMesh& mesh) { mesh.EliminateNullEdges(); },
         {6, 7, 2, 1}},
        {"splitting a vertex where two triangles meet",
         recipe(strip, {{0, 1, 3}, {1, 2, 4}}),
         [](MNMesh& mesh) { mesh.EliminateBadVerts(); },
         {7, 6, 2, 1}},
        {"ordering what lies round each vertex",
         Grid(2, 1),
         [](MNMesh& mesh) { mesh.OrderVerts(); },
         {6, 7, 2, 1}},
        {"smoothing up to an angle",
         recipe(fold, {{0, 1, 2, 3}, {1, 4, 5, 2}}),
         [](MNMesh& mesh) {
             // The fold's right angle is above 30 degrees, so the two quads must end in different
             // groups.
             mesh.AutoSmooth(30, std::vector{0, 1});
         },
         {6, 7, 2, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The mesh starts with faces but no edges, and nothing here fills them in, so the call
        // under test has to do it.
        MNMesh mesh = row.mesh.BuildWithoutEdges();
        row.call(mesh);
        ExpectLinked(mesh);
        std::set<std::uint32_t> groups;
        for (const MNFace& face : mesh.f)
            groups.insert(face.smGroup);
        EXPECT_EQ(std::tuple(mesh.VNum(), mesh.ENum(), mesh.FNum(), static_cast<int>(groups.size())),
                  row.counts);
    }
}
