#include "support/SceneTest.h"
#include "support/UVChecks.h"

#include "model/UVTransforms.h"

namespace {

using ShellLayoutTest = SceneTest;

/// The same mesh with its faces in another order, each starting at another corner.
MeshRecipe Shuffled(MeshRecipe mesh, std::mt19937& random)
{
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
        const auto other = random() % (i + 1);
        const auto start = random() % mesh.faces[i].size();
        for (auto* faces : {&mesh.faces, &mesh.uvFaces}) {
            std::ranges::rotate((*faces)[i], (*faces)[i].begin() + start);
            std::swap((*faces)[i], (*faces)[other]);
        }
    }
    return mesh;
}

bool Straighten(INode& node)
{
    return CreateUVClusterData(&node, 1)->shells[0]->StraightenGrid();
}

TEST_F(ShellLayoutTest, RotateToMinHeightLaysAShellFlatWhenThatGainsMoreThanATenth)
{
    // The strip is 1 by 0.25; one degree makes it 7 percent taller, two degrees 14. The triangle, the least
    // shell there is, lies flat on its longest side at 1 by 0.1, and grows by 8 and 16 percent.
    const Point3 apex(0.5f, 0.1f, 0);
    const std::pair<MeshRecipe, Point2> shapes[] = {
        {Grid(4, 1), {1, 0.25f}},
        {{{{0, 0, 0}, {1, 0, 0}, apex}, {{0, 0, 0}, {1, 0, 0}, apex}, {{0, 1, 2}}, {{0, 1, 2}}}, {1, 0.1f}},
    };
    for (const auto& [shape, size] : shapes)
        for (const Point2 place : {Point2(0, 0), Point2(3, 2), Point2(-0.5f, -0.125f), Point2(2, -4)})
            for (const float degrees : {1.f, 2.f, 30.f, 90.f, 200.f}) {
                SCOPED_TRACE(testing::Message() << shape.faces.size() << " faces, " << degrees
                                                << " degrees at " << place.x << ", " << place.y);
                const UVRotation turn(size / 2, DegreesToRadians(degrees));
                INode& node = AddPoly(WithUVs(shape, turn).PlaceUVs(1, place));
                const MNMap before = MapOf(node);
                const Point2 centre = ShellMeasures(node, 0).box.Centre();
                CreateUVClusterData(&node, 1)->shells[0]->RotateToMinHeight();

                if (degrees == 1)
                    EXPECT_EQ(MapOf(node), before);
                else
                    EXPECT_THAT(ShellMeasures(node, 0).size, IsNear(size));
                // A strip keeps the middle of its box, which a turned triangle's box need not.
                if (shape.faces.size() > 1) {
                    EXPECT_THAT(ShellMeasures(node, 0).box.Centre(), IsNear(centre));
                }
            }
}

TEST_F(ShellLayoutTest, RotateToMinHeightLaysAConcaveShellOnItsOutlineNotOnItsBox)
{
    // As given, the L stands at its least height, 0.3536, and a quarter turn on at 0.5657; both must end at
    // 0.3536. Laid square to the axes it would stand 0.4 high.
    for (const int quarterTurns : {0, 1}) {
        SCOPED_TRACE(quarterTurns);
        INode& node = AddPoly(TurnedL(quarterTurns));
        const MNMap before = MapOf(node);
        CreateUVClusterData(&node, 1)->shells[0]->RotateToMinHeight();
        EXPECT_NEAR(ShellMeasures(node, 0).size.y, 0.3536f, 1e-4f);
        if (quarterTurns == 0) {
            EXPECT_EQ(MapOf(node), before);
        }
    }
}

TEST_F(ShellLayoutTest, StraightenGridGivesTheSameRectangleInAnyFaceOrderAndKeepsTheWinding)
{
    const std::pair<MeshRecipe, Point2> cases[] = {
        {Grid(1, 1), {1, 1}},
        {Grid(5, 1), {5, 1}},
        {Grid(2, 3), {3, 2}},
        {Surface(4, 3, [](float s, float t) { return Point3(2 * s * s, 0, 3 * t * t); }), {3, 2}},
        {CutTube(6, 2), {6, 2}},
    };
    std::mt19937 random(1);
    for (const auto& [mesh, size] : cases)
        for (int trial = 0; trial < 40; ++trial) {
            SCOPED_TRACE(testing::Message() << mesh.faces.size() << " faces, trial " << trial);
            // Every third shell lies flat on a line, and has no winding to keep: it comes out unmirrored.
            const float winding = trial % 3 == 0 ? 1 : trial % 3 == 1 ? -1 : 0;
            const auto bend = [&](Point2 uv) {
                return Point2(winding * uv.x + 2, winding == 0 ? uv.x : uv.y + uv.x * uv.x);
            };
            INode& node = AddPoly(Shuffled(WithUVs(mesh, bend), random));
            ASSERT_TRUE(Straighten(node));

            const ShellMeasures shell(node, 0);
            EXPECT_THAT(shell.box.min, IsNear(Point2()));
            EXPECT_THAT(shell.box.max, IsNear(size));
            EXPECT_NEAR(shell.signedArea, (winding == 0 ? 1 : winding) * size.x * size.y, 1e-4);
            const auto data = CreateUVClusterData(&node, 1);
            for (const UVEdge& edge : data->uvEdges) {
                const Point2 along = data->UV(edge.uvB) - data->UV(edge.uvA);
                EXPECT_TRUE(along.x == 0 || along.y == 0);
                EXPECT_NEAR(Length(along), Length(MeshOf(node).P(edge.vertB) - MeshOf(node).P(edge.vertA)),
                            1e-4);
            }
        }
}

TEST_F(ShellLayoutTest, StraightenGridLeavesAnythingElseAlone)
{
    MeshRecipe closedTube = CutTube(6, 2);
    closedTube.uvFaces = closedTube.faces;
    MeshRecipe withTriangles = Grid(3, 3).RemoveFace(4);
    withTriangles.faces.insert(withTriangles.faces.end(), {{5, 6, 10}, {5, 10, 9}});
    withTriangles.uvFaces = withTriangles.faces;
    MeshRecipe sharedVertex = Grid(3, 3);
    for (std::vector<int>& face : sharedVertex.uvFaces)
        std::ranges::replace(face, 15, 0);

    std::mt19937 random(2);
    for (const MeshRecipe& mesh :
         {Grid(3, 3).RemoveFace(4), Grid(5, 5).RemoveFace(12), Grid(2, 2).RemoveFace(0), Pole(5), closedTube,
          withTriangles, sharedVertex})
        for (int trial = 0; trial < 10; ++trial) {
            INode& node = AddPoly(Shuffled(mesh, random));
            const MNMap before = MapOf(node);
            EXPECT_FALSE(Straighten(node));
            EXPECT_EQ(MapOf(node), before);
        }
}

TEST_F(ShellLayoutTest, StraightenGridSpacesByEveryRowAndColumnButTheLast)
{
    // Rows widen with y and columns lengthen with x, so each mean shows which lines it was taken over. In
    // this face order the walk's last row is y = 2, and its last column x = 0.
    constexpr int columns = 3, rows = 2;
    INode& node = AddPoly(
        Surface(columns, rows, [](float s, float t) { return Point3(3 * s * (1 + t), 0, t * (1 + s)); }));
    ASSERT_TRUE(Straighten(node));

    const auto p = [&](int x, int y) { return MeshOf(node).P(y * (columns + 1) + x); };
    const auto meanGap = [](auto gap, int from, int to) {
        float sum = 0;
        for (int line = from; line < to; ++line)
            sum += gap(line);
        return sum / static_cast<float>(to - from);
    };
    // Each column is placed at the sum of the gaps beyond it, each row at the sum of those below it.
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            Point2 expected;
            for (int next = x + 1; next <= columns; ++next)
                expected.x +=
                    meanGap([&](int row) { return Length(p(next, row) - p(next - 1, row)); }, 0, rows);
            for (int next = y + 1; next <= rows; ++next)
                expected.y +=
                    meanGap([&](int column) { return Length(p(column, next) - p(column, next - 1)); }, 1,
                            columns + 1);
            EXPECT_THAT(MapOf(node).v[y * (columns + 1) + x].XY(), IsNear(expected)) << x << ", " << y;
        }
}

} // namespace
