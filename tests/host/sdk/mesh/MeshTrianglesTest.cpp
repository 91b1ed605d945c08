#include "host/sdk/mesh/MeshChecks.h"
#include "support/SceneTest.h"

#include "sdk/mesh/Polygon.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>

#include <numbers>
#include <numeric>
#include <set>

using testing::ElementsAre;

namespace {

MNMesh OneFace(const std::vector<Point3>& points)
{
    std::vector<int> face(points.size());
    std::iota(face.begin(), face.end(), 0);
    return MeshFrom(points, {face});
}

std::vector<Point3> Star(int corners, std::mt19937& random)
{
    std::vector<Point3> points;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * std::numbers::pi * i / corners;
        points.push_back(Point3(std::cos(angle), 0, std::sin(angle)) * static_cast<float>(1 + random() % 9));
    }
    return points;
}

/// Triangles that have a flat polygon's sides and all face its way cover it exactly once.
void ExpectTiled(MNMesh mesh)
{
    const Point3 normal = mesh.GetFaceNormal(0, true);
    const int degree = mesh.f[0].Degree();
    mesh.Triangulate();
    ExpectLinked(mesh);
    ASSERT_EQ(mesh.FNum(), degree - 2);
    for (int face = 0; face < mesh.FNum(); ++face)
        ASSERT_GT(DotProd(mesh.GetFaceNormal(face, true), normal), 0.9f) << degree << " corners";
}

MNMeshBorder BorderOf(const MNMesh& mesh, MNSelectionLevel level = MNM_SL_OBJECT)
{
    MNMeshBorder border;
    mesh.GetBorder(border, level, MN_SEL);
    return border;
}

} // namespace

TEST(MeshTriangles, AConvexQuadIsCutFromCornerZero)
{
    Tab<int> corners(9);
    MNMesh mesh = OneFace({{0, 0, 0}, {5, 0, 0}, {9, 1, 0}, {4, 1, 0}});
    mesh.f[0].GetTriangles(corners);
    EXPECT_THAT(corners, ElementsAre(0, 1, 2, 0, 2, 3));
    // Cutting the mesh follows the face's triangles, though the other diagonal is shorter.
    mesh.Triangulate();
    EXPECT_EQ(mesh.ENum(), 5);
    EXPECT_NO_THROW(EdgeBetween(mesh, 0, 2));
    EXPECT_THROW(EdgeBetween(mesh, 1, 3), std::invalid_argument);
}

TEST(MeshTriangles, ConcavePolygonsAreTiledFromWhicheverCornerTheyStart)
{
    const std::vector<std::vector<Point3>> outlines = {
        {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {2, 4, 0}},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}},
        {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 2, 1}, {0, 1, 1}, {0, 1, 2}, {0, 0, 2}, {0, 0, 1}},
        // A square with a hole, reached by a slit.
        {{0, 0, 0},
         {3, 0, 0},
         {3, 3, 0},
         {0, 3, 0},
         {0, 0, 0},
         {1, 1, 0},
         {1, 2, 0},
         {2, 2, 0},
         {2, 1, 0},
         {1, 1, 0}},
        // The notch at corner 2 lies exactly on the diagonal from corner 3 to corner 5, so the ear at corner
        // 4 is not sound.
        {{2, 0, 0}, {4, 0, 0}, {2, 3, 0}, {3, 2, 0}, {5, 1, 0}, {1, 4, 0}},
    };
    for (std::vector<Point3> points : outlines)
        for (std::size_t start = 0; start < points.size(); ++start) {
            std::ranges::rotate(points, points.begin() + 1);
            ExpectTiled(OneFace(points));
        }
    std::mt19937 random(1);
    for (int corners = 4; corners < 100; ++corners)
        ExpectTiled(OneFace(Star(corners, random)));
    ExpectTiled(OneFace(Star(3000, random)));
}

TEST(MeshTriangles, NoDiagonalFacesTwoAnglesThatAddUpToMoreThanAHalfTurn)
{
    // Where they do, the other diagonal of the two triangles would cut them into fatter ones. A quad is cut
    // from corner 0 whatever its shape.
    const auto angle = [](Point3 at, Point3 a, Point3 b) {
        return std::acos(std::clamp(DotProd(Normalize(a - at), Normalize(b - at)), -1.0f, 1.0f));
    };
    // Many stars of each size: a diagonal left unflipped shows only now and then.
    std::mt19937 random(2);
    for (int star = 0; star < 500; ++star) {
        const int corners = 5 + star % 35;
        SCOPED_TRACE(corners);
        const std::vector<Point3> points = Star(corners, random);
        Tab<int> triangles;
        OneFace(points).f[0].GetTriangles(triangles);
        int diagonals = 0;
        for (int side = 0; side < triangles.size(); ++side)
            for (int other = side + 1; other < triangles.size(); ++other) {
                const int a = triangles[side], b = triangles[NextSide(side)];
                if (triangles[other] != b || triangles[NextSide(other)] != a)
                    continue;
                ++diagonals;
                const Point3 facing = points[triangles[NextSide(NextSide(side))]];
                const Point3 across = points[triangles[NextSide(NextSide(other))]];
                EXPECT_LE(angle(facing, points[a], points[b]) + angle(across, points[a], points[b]),
                          std::numbers::pi_v<float> + 1e-4f)
                    << "the diagonal from " << a << " to " << b;
            }
        // A polygon is cut into triangles along one diagonal fewer than it has triangles.
        EXPECT_EQ(diagonals, corners - 3);
    }
}

TEST(MeshTriangles, NoDiagonalRepeatsAnEdgeWhereAnotherCutAvoidsItEvenAtThePriceOfAnOverlap)
{
    struct Row
    {
        const char* name;
        std::vector<Point3> points;
        IndexList vertices;
        /// Joined already, as by the edges of other faces.
        std::vector<std::pair<int, int>> joined;
        /// The diagonals that no cut can keep from repeating an edge.
        int unavoidable;
        /// Whether every cut that repeats no more than those faces away somewhere.
        bool overlaps;
    };
    const std::vector<Row> rows = {
        // The face passes vertex 0 twice, and 4 to 6 is joined already: clipping has to take an ear that
        // joins vertex 0 to a neighbour again from its other corner, and a flip must take that away.
        // A cut that does not join it again reaches across the gap between the lobes.
        {"two lobes that meet at a vertex",
         {{0, 0, 0}, {2, 3, 0}, {1, 4, 0}, {-1, 4, 0}, {-2, 3, 0}, {-2, -3, 0}, {0, -4, 0}, {2, -3, 0}},
         {0, 1, 2, 3, 4, 0, 5, 6, 7},
         {{4, 6}},
         0,
         true},
        // The hole runs the same way as the outline, so no cut tiles it once; the one that repeats no edge
        // overlaps.
        {"a square and a hole that runs its way, joined by a slit",
         {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}, {1, 1, 0}, {1, 3, 0}, {3, 3, 0}, {3, 1, 0}},
         {6, 5, 4, 0, 1, 2, 3, 0, 4, 7},
         {{5, 1}, {3, 5}},
         0,
         true},
        // Two triangles of no area take up the repeats; one more diagonal then joins the corner to a
        // neighbour again. The flips round it must remember the diagonals they make, or they make one of
        // them twice.
        {"a corner given three times",
         {{0, 1, 0},
          {0, 1.75f, 2.25f},
          {0, -0.75f, 3},
          {0, -2.75f, 1.25f},
          {0, -2.75f, -1.25f},
          {0, -0.75f, -3},
          {0, 0.5f, -0.75f}},
         {0, 1, 2, 3, 3, 3, 4, 5, 6},
         {},
         1,
         false},
        // Vertex 6 lies where vertex 4 does. The ear at vertex 4 has no area but is sound, and is clipped
        // first; left for later, the cut overlaps and saves no edge for it.
        {"a corner given again by a vertex of its own",
         {{0, 2, 0},
          {0, 1, 1.75f},
          {0, -1.5f, 2.5f},
          {0, -3, 0},
          {0, -1, -1.75f},
          {0, 0.5f, -0.75f},
          {0, -1, -1.75f}},
         {0, 1, 2, 3, 6, 4, 5},
         {{4, 3}, {1, 5}},
         0,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tab<MNVert> points(row.points.size());
        for (int i = 0; i < points.size(); ++i)
            points[i].p = row.points[i];
        VertexPairs joined;
        for (int corner = 0; corner < row.vertices.size(); ++corner)
            joined.Insert(row.vertices[corner], row.vertices[(corner + 1) % row.vertices.size()]);
        for (const auto& [a, b] : row.joined)
            joined.Insert(a, b);
        const Polygon polygon{points, row.vertices};
        const IndexList triangles = polygon.Triangulate(joined);
        ASSERT_EQ(triangles.size(), 3 * (row.vertices.size() - 2));
        bool facesAway = false;
        for (int side = 0; side < triangles.size(); side += 3) {
            const glm::dvec3 a = polygon.Position(triangles[side]), b = polygon.Position(triangles[side + 1]),
                             c = polygon.Position(triangles[side + 2]);
            facesAway |= glm::dot(glm::cross(b - a, c - a), polygon.Normal()) < 0;
        }
        EXPECT_EQ(facesAway, row.overlaps);

        // Each diagonal shows as a side of two triangles; its vertices should be joined by nothing else.
        std::set<std::pair<int, int>> edges;
        for (int corner = 0; corner < row.vertices.size(); ++corner)
            edges.insert(std::minmax(row.vertices[corner], row.vertices[(corner + 1) % row.vertices.size()]));
        for (const auto& [a, b] : row.joined)
            edges.insert(std::minmax(a, b));
        std::set<std::pair<int, int>> diagonals;
        int repeats = 0;
        for (int side = 0; side < triangles.size(); ++side) {
            const int from = triangles[side], to = triangles[NextSide(side)];
            const int a = row.vertices[from], b = row.vertices[to];
            const bool isSide =
                (from + 1) % row.vertices.size() == to || (to + 1) % row.vertices.size() == from;
            if (isSide || a == b || !diagonals.insert(std::minmax(from, to)).second)
                continue;
            repeats += !edges.insert(std::minmax(a, b)).second;
        }
        EXPECT_EQ(repeats, row.unavoidable);
    }
}

TEST(MeshTriangles, CuttingKeepsEdgesFlagsAndSeams)
{
    for (const MNMesh& before : TrialMeshes()) {
        MNMesh mesh = before;
        for (MNFace& face : mesh.f)
            face.material = 7;
        mesh.e[0].SetFlag(MN_SEL);
        mesh.Triangulate();
        ExpectLinked(mesh);
        EXPECT_EQ(mesh.TriNum(), before.TriNum());
        EXPECT_TRUE(mesh.e[0].GetFlag(MN_SEL));
        for (const MNFace& face : mesh.f)
            ASSERT_TRUE(face.GetFlag(MN_DEAD) || (face.Degree() == 3 && face.material == 7));
        if (before.M(1)->FNum() != before.FNum())
            continue;
        for (int edge = 0; edge < mesh.ENum(); ++edge)
            ASSERT_EQ(mesh.IsEdgeMapSeam(1, edge), edge < before.ENum() && before.IsEdgeMapSeam(1, edge));
    }
}

TEST(MeshTriangles, AFaceAvoidsOnlyTheDiagonalsThatOtherEdgesAlreadyTake)
{
    // The pentagon's own cut is the fan from corner 3. A triangle out of its plane already joins 1 to 3, so
    // it is cut again without that diagonal; 0 to 3, which nothing else takes, stays free for it.
    MNMesh mesh = MeshFrom({{0, 0, 0}, {4, -1, 0}, {6, 2, 0}, {3, 5, 0}, {-1, 3, 0}, {1, 2, 4}},
                           {{0, 1, 2, 3, 4}, {1, 5, 3}});
    Tab<int> corners;
    mesh.f[0].GetTriangles(corners);
    ASSERT_THAT(corners, ElementsAre(3, 4, 0, 3, 0, 1, 3, 1, 2));
    mesh.Triangulate();
    ExpectLinked(mesh);
    EXPECT_FALSE(RepeatsAnEdge(mesh));
    EXPECT_NO_THROW(EdgeBetween(mesh, 0, 3));
    EXPECT_NO_THROW(EdgeBetween(mesh, 0, 2));
}

TEST(MeshTriangles, QuadsThatShareTwoEdgesGetDifferentDiagonals)
{
    MNMesh mesh =
        MeshFrom({{0, -1, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}}, {{0, 1, 2, 3}, {0, 4, 2, 1}});
    mesh.Triangulate();
    EXPECT_FALSE(RepeatsAnEdge(mesh));
}

TEST(MeshBorders, LoopsHoldEachOpenEdgeOnceAndCanBeFilled)
{
    for (MNMesh& mesh : TrialMeshes()) {
        const MNMeshBorder border = BorderOf(mesh);
        BitArray seen(mesh.ENum());
        for (const Tab<int>& loop : border.loops) {
            for (int i = 0; i < loop.size(); ++i) {
                const MNEdge& edge = mesh.e[loop[i]];
                ASSERT_TRUE(edge.IsOpen() && !seen[loop[i]]);
                ASSERT_EQ(edge.v2, mesh.e[loop[(i + 1) % loop.size()]].v1);
                seen.Set(loop[i]);
            }
        }
        EXPECT_EQ(seen.NumberSet(), CountOpenEdges(mesh));

        mesh.FillInBorders(border);
        for (const MNEdge& edge : mesh.e) {
            const auto leadsBack = [&](int other) {
                return mesh.e[other].IsOpen() && mesh.e[other].v2 == edge.v1;
            };
            if (edge.IsOpen() && !edge.GetFlag(MN_DEAD)) {
                ASSERT_TRUE(std::ranges::any_of(mesh.vedg[edge.v2], leadsBack));
            }
        }
        mesh.Triangulate();
        ExpectLinked(mesh);
    }
}

TEST(MeshBorders, ABowTieHasTwoLoopsAndOnlyAWhollyFlaggedOneIsChosen)
{
    MNMesh mesh = Grid(2, 2).RemoveFace(2).RemoveFace(1).Build();
    EXPECT_EQ(BorderOf(mesh).loops.size(), 2);
    for (const int edge : {0, 4, 5, 6, 7})
        mesh.e[edge].SetFlag(MN_SEL);
    EXPECT_THAT(BorderOf(mesh, MNM_SL_EDGE).loops, ElementsAre(ElementsAre(4, 5, 6, 7)));
}

TEST(MeshBorders, ClosingASheetRepeatsNoEdge)
{
    const MeshRecipe touchingHoles = Grid(4, 4).RemoveFace(10).RemoveFace(5);
    // The pole of three is closed by one triangle, which leaves nothing more to cut.
    for (const MeshRecipe& recipe :
         {touchingHoles, Grid(1, 1), Grid(7, 1), Grid(4, 3), CutTube(8, 1), Pole(5).RemoveFace(0), Pole(3)}) {
        MNMesh mesh = recipe.Build();
        mesh.Triangulate();
        mesh.FillInBorders(BorderOf(mesh));
        mesh.Triangulate();
        ExpectLinked(mesh);
        EXPECT_EQ(CountOpenEdges(mesh), 0);
        EXPECT_FALSE(RepeatsAnEdge(mesh));
        EXPECT_FALSE(mesh.EliminateBadVerts());
        EXPECT_EQ(mesh.M(1)->FNum(), mesh.FNum());
    }
}

TEST(MeshBorders, ALongHoleIsFilledWithoutSlivers)
{
    // Slanted, so that rounding leaves the hole's sides not quite straight.
    MeshRecipe recipe =
        Surface(42, 4, [](float s, float t) { return Point3(33.6f * s, 4 * t + 7, 25.2f * s); });
    for (int face = 3 * 42; face >= 42; --face)
        if (face % 42 != 0 && face % 42 != 41)
            recipe.RemoveFace(face);
    MNMesh mesh = recipe.Build();
    mesh.FillInBorders({{BorderOf(mesh).loops[1]}});
    mesh.Triangulate();
    EXPECT_EQ(CountOpenEdges(mesh), 2 * (42 + 4));
    for (const MNEdge& edge : mesh.e)
        ASSERT_LT(Length(mesh.P(edge.v1) - mesh.P(edge.v2)), 2.3f);
    for (int face = 0; face < mesh.FNum(); ++face)
        ASSERT_GT(DotProd(mesh.GetFaceNormal(face, false), mesh.GetFaceNormal(0, true)), 0.99f);
}
