/*
 * Tests the index list and the mesh's own upkeep: joining faces along edges, map seams, map
 * storage, selection by bits, normals and smoothing groups. Most tests build a mesh from a recipe,
 * alter its faces, map or points directly, make one call and compare the result with numbers
 * worked out by hand. The smoothing tests share two helpers: one smooths all faces in a single
 * call, the other reads from the groups of the two faces beside an edge whether it came out
 * smooth.
 */
#include "host/sdk/mesh/MeshChecks.h"
#include "support/SceneTest.h"

#include <numbers>
#include <numeric>
#include <utility>

using testing::ElementsAre;

namespace {

void SmoothAll(MNMesh& mesh, float degrees)
{
    std::vector<int> faces(mesh.FNum());
    std::iota(faces.begin(), faces.end(), 0);
    mesh.AutoSmooth(degrees, faces);
}

// Smooth means that the two faces have at least one group bit in common. The open test has to come
// first, because an open edge has no second face to look up.
bool IsSmooth(const MNMesh& mesh, const MNEdge& edge)
{
    return !edge.IsOpen() && (mesh.f[edge.f1].smGroup & mesh.f[edge.f2].smGroup) != 0;
}

} // namespace

TEST(IndexList, KeepsItsValuesThroughGrowthCopiesAndMoves)
{
    IndexList list;
    std::vector<int> expected;
    for (int i = 1; i < 30; ++i) {
        // Each round copies the list, grows the copy and moves it back, so every length from 1 to
        // 29 goes through all three.
        IndexList copy = list;
        copy.push_back(i);
        list = std::move(copy);
        expected.push_back(i);
        ASSERT_TRUE(std::ranges::equal(list, expected));
    }
    list.resize(1);
    // The entries cut off held 2 and 3; growing again must give zeros, not those old values.
    list.resize(3);
    EXPECT_EQ(list, IndexList({1, 0, 0}));
    list[2] = 5;
    EXPECT_EQ(std::as_const(list).back(), 5);
    // A short list grown past its own room takes new room, and the new entries are 0.
    IndexList corners = {4, 7};
    corners.resize(9);
    corners.push_back(8);
    EXPECT_EQ(corners, IndexList({4, 7, 0, 0, 0, 0, 0, 0, 0, 8}));
    // Reading past the end throws, and says how far the list goes.
    EXPECT_THAT([&] { return list[3]; },
                testing::ThrowsMessage<std::out_of_range>(testing::StrEq("index 3 is outside 0 to 2")));
}

TEST(MNMesh, FillingInJoinsEverySideThatCanBeJoined)
{
    for (MNMesh& mesh : TrialMeshes()) {
        mesh.setNumFaces(mesh.FNum());
        mesh.FillInMesh();
        ExpectLinked(mesh);
        // Two open edges of different faces that run opposite ways between the same vertices would
        // be a missed join. Sides from a vertex to itself are exempt.
        for (const MNEdge& a : mesh.e)
            for (const MNEdge& b : mesh.e)
                ASSERT_FALSE(a.IsOpen() && b.IsOpen() && a.f1 != b.f1 && a.v1 == b.v2 && a.v2 == b.v1 &&
                             a.v1 != a.v2);
    }
}

TEST(MNMesh, AFaceOfAVertexThatIsNotThereIsRefused)
{
    const std::vector<Point3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (const std::vector<int>& face : {std::vector{0, 1, 3}, std::vector{0, 1, -1}, std::vector{3, 0, 1}})
        EXPECT_THROW(MeshFrom(points, {face}), std::out_of_range) << face[0] << " " << face[2];
}

TEST(MNMesh, EdgesAreNumberedByFirstUseAndAThirdFaceGetsItsOwn)
{
    // The points can all coincide, since only vertex numbers decide the joining. Face 1 runs from
    // 0 to 1 just as face 0 does, so it cannot share edge 0 and gets 3, 4 and 5. Face 2 runs from
    // 1 to 0 and takes the free side of edge 0.
    const MNMesh mesh = MeshFrom(std::vector<Point3>(5), {{0, 1, 2}, {0, 1, 3}, {1, 0, 4}});
    EXPECT_THAT(mesh.f[0].edg, ElementsAre(0, 1, 2));
    EXPECT_THAT(mesh.f[1].edg, ElementsAre(3, 4, 5));
    EXPECT_THAT(mesh.f[2].edg, ElementsAre(0, 6, 7));
}

TEST(MNMesh, ASeamIsWhereEitherEndHasAnotherMapVertex)
{
    // The second face is 1, 2, 5, 4, so its corners 0 and 3 lie on the shared edge. A 9 at either
    // makes a seam; a 9 at the other two does not. The last row has too few corners for the quad
    // and counts as no seam.
    const std::vector<std::pair<IndexList, bool>> secondFaces = {{{1, 2, 5, 4}, false},
                                                                 {{9, 2, 5, 4}, true},
                                                                 {{1, 2, 5, 9}, true},
                                                                 {{1, 9, 9, 4}, false},
                                                                 {{9, 9, 9}, false}};
    MNMesh mesh = Grid(2, 1).Build();
    const int shared = EdgeBetween(mesh, 1, 4);
    for (const auto& [mapVertices, isSeam] : secondFaces) {
        mesh.M(1)->f[1].tv = mapVertices;
        EXPECT_EQ(mesh.IsEdgeMapSeam(1, shared), isSeam);
    }
    EXPECT_FALSE(mesh.IsEdgeMapSeam(1, EdgeBetween(mesh, 0, 1)));
    EXPECT_FALSE(mesh.IsEdgeMapSeam(2, shared));
    // With one map face left, the second quad has nothing to compare, so no seam is reported.
    mesh.M(1)->setNumFaces(1);
    EXPECT_FALSE(mesh.IsEdgeMapSeam(1, shared));
}

TEST(MNMesh, AMapKeepsItsAddressThroughClearAndInit)
{
    MNMesh mesh = Box().Build();
    // The pointer is held across the clearing, so the map's storage must stay in place even while
    // `M(1)` gives null.
    const MNMap* map = mesh.M(1);
    mesh.ClearMap(1);
    EXPECT_EQ(mesh.M(1), nullptr);
    mesh.InitMap(0);
    mesh.InitMap(1);
    EXPECT_EQ(mesh.M(1), map);
    EXPECT_EQ(*map, MNMap());
}

TEST(MNMesh, SelectionStopsAtTheEndOfTheSetAndSkipsTheDead)
{
    MNMesh mesh = Grid(5, 1).Build();
    // Bit 8 lies past the last of the five faces. The next call has two bits, so it clears face 0,
    // selects face 1 and leaves 3 and 4 selected.
    mesh.FaceSelect(BitsOf(9, {0, 3, 4, 8}));
    mesh.FaceSelect(BitsOf(2, {1}));
    mesh.f[4].SetFlag(MN_DEAD);
    // The result must lose its old bits and its old size of 70.
    BitArray selected = BitsOf(70, {2, 69});
    mesh.getFacesByFlag(selected, MN_SEL);
    EXPECT_EQ(selected, BitsOf(5, {1, 3}));
}

TEST(MNMesh, NormalsAndAnglesHoldAtAnyScale)
{
    // At the outer scales a product of two lengths underflows to 0 or overflows in a float.
    for (const float scale : {1e-30f, 1.0f, 3e38f}) {
        MNMesh box = Box().Build();
        for (MNVert& vertex : box.v)
            vertex.p = vertex.p * scale;
        EXPECT_EQ(box.GetFaceNormal(0, true), Point3(0, 0, -1));
        EXPECT_TRUE(IsFinite(box.GetFaceNormal(0, false)));
        EXPECT_FLOAT_EQ(box.EdgeAngle(0), std::numbers::pi_v<float> / 2);
    }
}

TEST(AutoSmooth, EdgesAreSmoothUpToTheAngle)
{
    // Neighbouring sides of the eight-sided tube turn by 360 / 8 = 45 degrees. Each shape is tried
    // one degree below its angle and exactly at it, since the limit itself still counts as smooth.
    for (const auto& [recipe, angle] : {std::pair(Box(), 90.0f), std::pair(CutTube(8, 1), 45.0f)})
        for (const float degrees : {angle - 1, angle}) {
            MNMesh mesh = recipe.Build();
            SmoothAll(mesh, degrees);
            for (const MNEdge& edge : mesh.e)
                EXPECT_EQ(IsSmooth(mesh, edge), !edge.IsOpen() && degrees == angle);
            for (const MNFace& face : mesh.f)
                EXPECT_TRUE(std::has_single_bit(face.smGroup));
        }
}

TEST(AutoSmooth, PartByPartLeavesExactlyTheBordersHardWhateverTheOldGroups)
{
    // Numbers the blocks of two by two quads in a grid 12 wide. Face 27 is in row 2, column 3,
    // which gives 1 * 6 + 1 = 7. The 14 rows make 42 blocks, more than the 32 bits of a group
    // mask.
    const auto partOf = [](int face) { return face / 24 * 6 + face % 12 / 2; };
    for (const std::uint32_t oldGroups : {0u, 1u, ~0u}) {
        MNMesh mesh = Grid(12, 14).Build();
        std::map<int, std::vector<int>> parts;
        for (int face = 0; face < mesh.FNum(); ++face) {
            mesh.f[face].smGroup = oldGroups;
            parts[partOf(face)].push_back(face);
        }
        // The grid is flat, so hard borders come only from smoothing each part by itself. Parts
        // still waiting their turn hold the old groups meanwhile.
        for (const auto& [part, faces] : parts)
            mesh.AutoSmooth(30, faces);
        for (const MNEdge& edge : mesh.e)
            ASSERT_EQ(IsSmooth(mesh, edge), !edge.IsOpen() && partOf(edge.f1) == partOf(edge.f2));
    }
}

TEST(AutoSmooth, MoreRegionsThanGroupsInOneListEachStaySmooth)
{
    // An accordion of 40 folds at right angles, with two flat quads between folds: each region borders
    // only the one before and the one after, so two groups would do.
    constexpr int columns = 80;
    MNMesh mesh =
        Surface(columns, 1, [](float s, float t) {
            // Rounding recovers the whole column number from the fraction `s`. The heights then
            // run 0, 1, 2, 1 and repeat, so the slope turns at every second column.
            const int column = static_cast<int>(std::lround(s * columns));
            return Point3(static_cast<float>(column), t, static_cast<float>(2 - std::abs(column % 4 - 2)));
        }).Build();
    SmoothAll(mesh, 45);
    for (const MNEdge& edge : mesh.e)
        ASSERT_EQ(IsSmooth(mesh, edge), !edge.IsOpen() && edge.f1 / 2 == edge.f2 / 2)
            << edge.f1 << " " << edge.f2;
}
