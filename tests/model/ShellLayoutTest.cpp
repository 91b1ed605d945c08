#include "support/SceneTest.h"
#include "support/UVChecks.h"

#include "model/UVTransforms.h"

#include <cfloat>
#include <numbers>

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

/// Random faces, one shell each, of 5 to 12 corners from any of them, their points and UVs alike: stretched
/// stars turned any way and laid anywhere, round the UV origin, across the negative u axis, and with several
/// corners on the u or the v axis (in a line with the origin) among them.
MeshRecipe RandomShells(int count, std::mt19937& random)
{
    const auto between = [&](double low, double high) {
        return static_cast<float>(low + (high - low) * static_cast<double>(random()) / 0x1p32);
    };
    MeshRecipe mesh;
    for (int shell = 0; shell < count; ++shell) {
        const int corners = 5 + int(random() % 8);
        std::vector<Point2> outline;
        if (shell % 4 == 3) {
            // A side on the u axis, from left to right, then a roof back; every other one turned a quarter.
            const float left = between(0.2, 1.3);
            for (int k = 0; k < corners / 2; ++k)
                outline.emplace_back(left + 0.31f * k + between(0, 0.2), 0.f);
            for (int k = corners / 2; k < corners; ++k)
                outline.emplace_back(left + 0.31f * (corners - 1 - k), between(0.05, 0.37));
            if (shell % 8 == 7)
                for (Point2& corner : outline)
                    corner = Point2(-corner.y, corner.x);
        } else {
            std::vector<float> angles;
            for (int k = 0; k < corners; ++k)
                angles.push_back(between(0, 2 * std::numbers::pi));
            std::ranges::sort(angles);
            const Point2 stretch(between(0.1, 0.9), between(0.013, 0.17));
            const Point2 centre = shell % 4 == 0   ? Point2(between(-0.07, 0.07), between(-0.07, 0.07))
                                  : shell % 4 == 1 ? Point2(between(-2.3, -0.9), between(-0.11, 0.11))
                                                   : Point2(between(-2.7, 2.7), between(-2.7, 2.7));
            const UVRotation turn(centre, between(-std::numbers::pi, std::numbers::pi));
            for (const float angle : angles) {
                const float reach = between(0.4, 1);
                outline.push_back(turn(centre + Point2(reach * stretch.x * std::cos(angle),
                                                       reach * stretch.y * std::sin(angle))));
            }
        }
        std::ranges::rotate(outline, outline.begin() + random() % corners);
        std::vector<int> face;
        for (const Point2 corner : outline) {
            face.push_back(int(mesh.points.size()));
            mesh.points.emplace_back(corner.x, corner.y, 0);
        }
        mesh.faces.push_back(face);
    }
    mesh.uvs = mesh.points;
    mesh.uvFaces = mesh.faces;
    return mesh;
}

/// The least height over every direction that two of the points give, which holds the least of all: it is
/// reached with a side of the outline level.
double LeastHeight(const std::vector<Point2>& points)
{
    double least = DBL_MAX;
    for (const Point2 a : points)
        for (const Point2 b : points) {
            const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
            if (length == 0)
                continue;
            const double normalX = -(double(b.y) - a.y) / length, normalY = (double(b.x) - a.x) / length;
            double low = DBL_MAX, high = -DBL_MAX;
            for (const Point2 point : points) {
                low = std::min(low, normalX * point.x + normalY * point.y);
                high = std::max(high, normalX * point.x + normalY * point.y);
            }
            least = std::min(least, high - low);
        }
    return least;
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

TEST_F(ShellLayoutTest, RotateToMinHeightTurnsAStripByItsCornersNotByThePointsAlongItsSides)
{
    // Strips whose long sides run through their inner corners exactly (steps that floats hold exactly) must
    // be turned exactly as the one quad of their four corners: the points along a side are not the outline's.
    const auto cornersAfterTurning = [&](int columns, Point2 step, Point2 across) {
        MeshRecipe strip = Grid(columns, 1);
        for (int row = 0, k = 0; row < 2; ++row)
            for (int column = 0; column <= columns; ++column, ++k)
                strip.uvs[k] = Point3(0.5f + step.x * column + across.x * row,
                                      0.25f + step.y * column + across.y * row, 0);
        INode& node = AddPoly(strip);
        CreateUVClusterData(&node, 1)->shells[0]->RotateToMinHeight();
        const MNMap& map = MapOf(node);
        return std::array{map.v[0], map.v[columns], map.v[columns + 1], map.v[2 * columns + 1]};
    };
    for (const Point2 step : {Point2(0.375f, 0.1875f), Point2(0.3125f, 0.4375f), Point2(0.1875f, 0.3125f)})
        for (const int columns : {3, 5, 6, 7}) {
            SCOPED_TRACE(testing::Message() << columns << " columns along " << step.x << ", " << step.y);
            const Point2 across = Point2(-step.y, step.x) * 0.25f;
            const Point2 side = step * static_cast<float>(columns);
            EXPECT_EQ(cornersAfterTurning(columns, step, across), cornersAfterTurning(1, side, across));
        }
}

TEST_F(ShellLayoutTest, RotateToMinHeightLeavesAShellOfNoHeightAsItIs)
{
    // The UVs of the quad lie on one line along u, as an edge-on projection leaves them: nothing is gained,
    // and a turn by nothing would still move u = 0.007 by its last bit.
    const MeshRecipe flat{{{0, 0, 0}, {1.3f, 0, 0}, {1.3f, 0.7f, 0}, {0, 0.7f, 0}},
                          {{0.007f, 0.31f, 0}, {0.19f, 0.31f, 0}, {0.37f, 0.31f, 0}, {0.5131f, 0.31f, 0}},
                          {{0, 1, 2, 3}},
                          {{0, 1, 2, 3}}};
    INode& node = AddPoly(flat);
    const MNMap before = MapOf(node);
    CreateUVClusterData(&node, 1)->shells[0]->RotateToMinHeight();
    EXPECT_EQ(MapOf(node), before);
}

TEST_F(ShellLayoutTest, RotateToMinHeightTakesTheFirstOfTwoEqualTurnsByAngleAboutTheOrigin)
{
    // An upright strip lies as low turned a quarter either way. The turn taken lays flat the first side met
    // from the corner that a ray from the origin, turning from the negative u axis, meets first: the lower
    // right corner to the right of the v axis, the upper right one to its left. So the strip's top, where
    // its corner 4 is, ends on the right in the first case and on the left in the second.
    const auto upright = [](Point2 uv) { return Point2(-uv.y, uv.x); };
    for (const auto& [place, topEndsRight] :
         {std::pair(Point2(3.37f, 2.21f), true), {Point2(-3.37f, 2.21f), false}}) {
        SCOPED_TRACE(place.x);
        INode& node = AddPoly(WithUVs(Grid(4, 1), upright).PlaceUVs(1, place));
        const auto data = CreateUVClusterData(&node, 1);
        data->shells[0]->RotateToMinHeight();
        EXPECT_THAT(ShellMeasures(node, 0).size, IsNear(Point2(1, 0.25f)));
        EXPECT_EQ(data->UV(4).x > ShellMeasures(node, 0).box.Centre().x, topEndsRight);
    }
}

TEST_F(ShellLayoutTest, RotateToMinHeightGivesTheLeastHeightOfAnyTurnOfShellsAnywhere)
{
    std::mt19937 random(27);
    INode& node = AddPoly(RandomShells(320, random));
    const auto data = CreateUVClusterData(&node, 1);
    int turned = 0;
    for (const auto& shell : data->shells) {
        std::vector<Point2> before;
        for (const int vertex : shell->uvVertices)
            before.push_back(data->UV(vertex));
        const double height = shell->bounds.Height(), least = LeastHeight(before);
        SCOPED_TRACE(testing::Message()
                     << "shell of face " << shell->faces[0] << ", " << height << " high, at least " << least);
        // A turn is taken only when it gains more than a tenth; too near that, rounding decides.
        const double gain = (height - least) / height;
        if (std::abs(gain - 0.1) < 1e-3)
            continue;
        shell->RotateToMinHeight();
        std::vector<Point2> after;
        UVBox box;
        for (const int vertex : shell->uvVertices) {
            after.push_back(data->UV(vertex));
            box.Add(after.back());
        }
        if (gain < 0.1) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_NEAR(box.Height(), least, 1e-5 + 1e-4 * least);
            ++turned;
        }
    }
    // The shells must put the rule to the test both ways.
    EXPECT_GT(turned, 100);
    EXPECT_LT(turned, int(data->shells.size()) - 50);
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

TEST_F(ShellLayoutTest, StraightenGridLaysASquareGridOutAsTheGridOfTheSameWalkThatIsAHairWider)
{
    // Of a square grid neither way is the longer, and only the longer runs along u; in this face order it is
    // laid out as the grid a hair wider in x. A cube's sides are such grids: the other way would turn their
    // texture a quarter.
    const auto rowRunsAlongU = [&](float width, float height) {
        INode& node =
            AddPoly(Surface(2, 2, [&](float s, float t) { return Point3(width * s, height * t, 0); }));
        EXPECT_TRUE(Straighten(node));
        const Point2 along = MapOf(node).v[2].XY() - MapOf(node).v[0].XY();
        return std::abs(along.x) > std::abs(along.y);
    };
    EXPECT_NE(rowRunsAlongU(3.1f * 1.01f, 3.1f), rowRunsAlongU(3.1f, 3.1f * 1.01f));
    EXPECT_EQ(rowRunsAlongU(3.1f, 3.1f), rowRunsAlongU(3.1f * 1.01f, 3.1f));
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
