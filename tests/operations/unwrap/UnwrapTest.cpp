#include "support/CommandTest.h"
#include "support/ExactShapes.h"

#include "operations/unwrap/UnwrapCommands.h"

#include <numbers>

namespace {

constexpr float pi = std::numbers::pi_v<float>;
const std::vector<std::string> commands = {"PerformARAP", "PerformHarmonicCircle", "PerformHarmonicSquare"};

class Unwrap : public CommandTest
{
protected:
    /// Makes `recipe` the only object, with every face selected.
    INode& Load(const MeshRecipe& recipe)
    {
        scene.Replace({}, NOTIFY_SYSTEM_POST_RESET);
        INode& node = AddPoly(recipe);
        SelectAll(node, SubObjectLevel::Polygon);
        return node;
    }
};

void Flatten(int times)
{
    for (int i = 0; i < times; ++i)
        Call("PerformARAP");
}

MeshRecipe MoveUVs(MeshRecipe mesh, const std::function<Point3(Point3)>& move)
{
    std::ranges::transform(mesh.uvs, mesh.uvs.begin(), move);
    return mesh;
}

MeshRecipe Mirrored(const MeshRecipe& mesh)
{
    return MoveUVs(mesh, [](Point3 uv) { return Point3(-uv.x, uv.y, uv.z); });
}

/// A flat grid with its columns of vertices at `xs`, mapped without distortion.
MeshRecipe FlatColumns(const std::vector<float>& xs)
{
    MeshRecipe mesh = Grid(static_cast<int>(xs.size()) - 1, 4);
    for (std::size_t i = 0; i < mesh.points.size(); ++i) {
        mesh.points[i].x = xs[i % xs.size()];
        mesh.uvs[i] = mesh.points[i] / 4;
    }
    return mesh;
}

/// A flat, undistorted grid whose first row of vertices lies at one point.
MeshRecipe CollapsedRow()
{
    MeshRecipe mesh = Surface(4, 4, [](float s, float t) { return Point3((s - 0.5f) * t, t, 0); });
    mesh.uvs = mesh.points;
    return mesh;
}

/// A flat, undistorted grid with a straight cut of three edges that does not reach its border.
MeshRecipe InnerCut()
{
    MeshRecipe mesh = Grid(5, 4);
    for (const int vertex : {14, 15}) {
        for (const int face : {11, 12, 13})
            std::ranges::replace(mesh.uvFaces[face], vertex, static_cast<int>(mesh.uvs.size()));
        mesh.uvs.push_back(mesh.uvs[vertex]);
    }
    return mesh;
}

/// A flat grid as large as artists' shells get, unevenly spaced and mapped without distortion. Solved through
/// normal equations, which square its condition, it would drift far beyond rounding.
MeshRecipe LargeFlatGrid()
{
    MeshRecipe mesh = Surface(316, 316, [](float s, float t) { return Point3(s * s + s, t + s * t / 4, 0); });
    std::ranges::transform(mesh.points, mesh.uvs.begin(), [](Point3 point) { return point / 2; });
    return mesh;
}

/// A flat, undistorted grid with a U-shaped hole, which a fan of triangles would not fill without overlap.
MeshRecipe ConcaveHole()
{
    MeshRecipe mesh = Grid(5, 5);
    for (const int face : {18, 16, 13, 11, 8, 7, 6})
        mesh.RemoveFace(face);
    return mesh;
}

/// One triangle, mapped without distortion: each of its vertices lies on the border.
MeshRecipe LoneTriangle()
{
    MeshRecipe mesh{{{0, 0, 0}, {2, 0, 0}, {0.5f, 1.5f, 0}}, {}, {{0, 1, 2}}, {{0, 1, 2}}};
    std::ranges::transform(mesh.points, std::back_inserter(mesh.uvs),
                           [](Point3 point) { return point / 4 + Point3(0.1f, 0.2f, 0); });
    return mesh;
}

MeshRecipe Bump()
{
    return Surface(6, 5,
                   [](float s, float t) { return Point3(s * s + s, t, std::sin(pi * s) * t * (1 - t)); });
}

/// A closed box as one shell, mapped from above.
MeshRecipe ClosedBox()
{
    MeshRecipe mesh = Box();
    mesh.uvFaces = mesh.faces;
    mesh.uvs = mesh.points;
    return mesh;
}

UVBox BoundsOf(const MNMap& map)
{
    UVBox box;
    for (const UVVert& uv : map.v)
        box.Add(uv.XY());
    return box;
}

/// The farthest that a UV lies from where it is expected, as a share of the map's size.
float WorstError(const MNMap& map, const std::vector<Point3>& expected)
{
    float worst = 0;
    for (int i = 0; i < map.VNum(); ++i)
        worst = std::max(worst, Length(map.v[i] - expected.at(i)));
    const UVBox box = BoundsOf(map);
    return worst / std::max(box.Width(), box.Height());
}

/// By how much the most stretched edge outdoes the least; 0 when all have their 3D lengths, up to one scale.
float Distortion(INode& node)
{
    const MNMesh& mesh = MeshOf(node);
    const MNMap& map = MapOf(node);
    std::vector<float> stretches;
    for (int face = 0; face < mesh.FNum(); ++face)
        for (int corner = 0; corner < mesh.f[face].Degree(); ++corner) {
            const int next = mesh.f[face].NextCorner(corner);
            stretches.push_back(Length(map.v[map.f[face].tv[corner]] - map.v[map.f[face].tv[next]]) /
                                Length(mesh.P(mesh.f[face].vtx[corner]) - mesh.P(mesh.f[face].vtx[next])));
        }
    return std::ranges::max(stretches) / std::ranges::min(stretches) - 1;
}

TEST_F(Unwrap, FlattenLeavesAnUndistortedShellWhereItIs)
{
    const std::vector<std::pair<std::string, MeshRecipe>> shells = {
        {"plain", Grid(40, 30).PlaceUVs(0.5f, {3, -2})},
        {"large", LargeFlatGrid()},
        {"slivers", FlatColumns({0, 1, 1.0001f, 2, 3})},
        {"loop of no width", FlatColumns({0, 1, 1, 2, 3})},
        {"collapsed row", CollapsedRow()},
        {"straight cut", InnerCut()},
        {"holes", Grid(5, 3).RemoveFace(8).RemoveFace(6)},
        {"hole that touches the border", Grid(4, 4).RemoveFace(6).RemoveFace(1)},
        {"concave hole", ConcaveHole()},
        {"single triangle", LoneTriangle()},
        {"mirrored", Mirrored(Grid(4, 3))},
    };
    for (const auto& [name, recipe] : shells) {
        SCOPED_TRACE(name);
        // A w shows that the shell was solved rather than refused.
        INode& node = Load(MoveUVs(recipe, [](Point3 uv) { return uv + Point3(0, 0, 1); }));
        Flatten(1);
        EXPECT_LT(WorstError(MapOf(node), recipe.uvs), 1e-4f);
    }
}

void ExpectToUnfold(INode& node, const std::string& pull)
{
    SCOPED_TRACE(pull);
    Call(pull);
    ASSERT_GT(Distortion(node), 0.1f);
    Flatten(20);
    EXPECT_LT(Distortion(node), 0.01f);
    EXPECT_EQ(CountFolds(node), 0);
}

TEST_F(Unwrap, PullAndRepeatedFlattensUnrollACutCylinder)
{
    ExpectToUnfold(Load(CutTube(24, 8)), "PerformHarmonicCircle");
    ExpectToUnfold(Load(CutTube(24, 8)), "PerformHarmonicSquare");
}

TEST_F(Unwrap, AClosedBoxUnfoldsOnceItIsBrokenAlongItsEdges)
{
    INode& node = Load(ClosedBox());
    std::vector<int> seams;
    for (const auto& [a, b] : {std::pair(0, 4), {1, 5}, {2, 6}, {3, 7}, {4, 6}, {6, 7}, {7, 5}})
        seams.push_back(EdgeBetween(MeshOf(node), a, b));
    Select(node, SubObjectLevel::Edge, seams);
    Call("BreakEdges");
    ExpectToUnfold(node, "PerformHarmonicCircle");
}

TEST_F(Unwrap, AShellWithoutUVAreaNeedsAPullAndKeepsItsWidth)
{
    INode& node = Load(
        MoveUVs(CutTube(12, 4), [](Point3 uv) { return Point3(uv.x + uv.y, (uv.x + uv.y) / 3, 0.25f); }));
    const MNMap before = MapOf(node);
    Flatten(1);
    EXPECT_TRUE(MapOf(node) == before);

    Call("PerformHarmonicSquare");
    EXPECT_NEAR(BoundsOf(MapOf(node)).Width(), 2, 1e-5f);
    ExpectToUnfold(node, "PerformHarmonicCircle");
}

TEST_F(Unwrap, AMirroredShellUnfoldsToTheMirrorImage)
{
    INode& node = Load(Bump());
    Flatten(1);
    MeshRecipe flattened = Bump();
    flattened.uvs = {MapOf(node).v.begin(), MapOf(node).v.end()};

    INode& mirrored = Load(Mirrored(Bump()));
    Flatten(1);
    EXPECT_LT(WorstError(MapOf(mirrored), Mirrored(flattened).uvs), 1e-6f);
}

TEST_F(Unwrap, PullToTheCircleFoldsNoTriangle)
{
    std::vector<NamedMesh> meshes = {{"Bump", Mirrored(Bump()), 1},
                                     {"Holes", Bump().RemoveFace(16).RemoveFace(7), 1},
                                     {"TouchingHole", Bump().RemoveFace(7).RemoveFace(0), 1}};
    std::ranges::copy_if(SmallMeshes(), std::back_inserter(meshes),
                         [](const NamedMesh& mesh) { return mesh.name != "BowTie"; });
    for (const NamedMesh& mesh : meshes) {
        INode& node = Load(mesh.recipe);
        Call("PerformHarmonicCircle");
        EXPECT_EQ(CountFolds(node), 0) << mesh.name;
    }
}

TEST_F(Unwrap, PullSpacesTheBorderByLengthAndAveragesTheRest)
{
    // The border is 16 long. Vertex 0 starts it, and takes the angle at which its own edge ends.
    const MeshRecipe recipe = FlatColumns({0, 0.5f, 4});
    const std::vector<std::pair<int, float>> walked = {{0, 0.5f}, {1, 4}, {2, 5}, {14, 11.5f}, {3, 16}};
    for (const bool square : {false, true}) {
        const MNMap& map = MapOf(Load(recipe));
        Call(square ? "PerformHarmonicSquare" : "PerformHarmonicCircle");

        const Point2 centre(0.5f, 0.5f);
        const float radius = map.v[3].x - centre.x;
        for (const auto& [vertex, length] : walked) {
            Point2 direction(std::cos(length * pi / 8), std::sin(length * pi / 8));
            if (square)
                direction = direction / std::max(std::abs(direction.x), std::abs(direction.y));
            EXPECT_LT(Length(map.v[vertex].XY() - centre - direction * radius), 1e-5f) << vertex;
        }
        Point3 sum;
        for (const int neighbour : {3, 4, 6, 8, 10, 11})
            sum += map.v[neighbour];
        EXPECT_LT(Length(map.v[7] - sum / 6), 1e-6f);
    }
}

TEST_F(Unwrap, OnlyTheLongestBorderStaysOpen)
{
    // A funnel with no seam, whose narrow end comes first.
    MeshRecipe funnel = CutTube(8, 2);
    for (Point3& point : funnel.points)
        point.SetXY(point.XY() * (1 + point.z));
    funnel.uvFaces = funnel.faces;
    funnel.uvs = funnel.points;
    INode& node = Load(funnel);
    Call("PerformHarmonicCircle");

    const MNMap& map = MapOf(node);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(Length(map.v[16 + i]), Length(map.v[16]), 1e-5f);
        EXPECT_LT(Length(map.v[i]), Length(map.v[16]) / 2);
    }
}

TEST_F(Unwrap, GuessHorizontalLaysTheShellAlongU)
{
    settings.guessHorizontal = true;
    const auto tilt = [](Point3 uv) {
        return Point3(0.6f * uv.x - 0.8f * uv.y, 0.8f * uv.x + 0.6f * uv.y, 0);
    };
    // The longest edge runs along the first shell, and across the second, which needs the quarter turn.
    for (const auto& [width, longestEdge] : {std::pair(8.f, Point2(1, 0)), std::pair(2.f, Point2(0, 1))}) {
        const MNMap& map = MapOf(Load(MoveUVs(FlatColumns({0, width}), tilt)));
        Flatten(1);
        EXPECT_LT(Length(Normalize(map.v[1].XY() - map.v[0].XY()) - longestEdge), 1e-5f);
        EXPECT_NEAR(BoundsOf(map).Width() / BoundsOf(map).Height(), 2, 1e-5f);
    }
}

TEST_F(Unwrap, ThePublishedCommandsPassGuessHorizontal)
{
    const std::function<void(const ClusterDataList&, bool)> solves[] = {
        [](const ClusterDataList& objects, bool guess) { PerformARAP(objects, guess); },
        [](const ClusterDataList& objects, bool guess) {
            PerformHarmonic(objects, guess, PullShape::Circle);
        },
        [](const ClusterDataList& objects, bool guess) {
            PerformHarmonic(objects, guess, PullShape::Square);
        },
    };
    const MeshRecipe tilted = MoveUVs(FlatColumns({0, 1, 3, 8}), [](Point3 uv) {
        return Point3(0.6f * uv.x - 0.8f * uv.y, 0.8f * uv.x + 0.6f * uv.y, 0);
    });
    for (std::size_t i = 0; i < commands.size(); ++i) {
        std::vector<MNMap> results;
        for (const bool guess : {true, false}) {
            SCOPED_TRACE(commands[i] + (guess ? " guessing" : ""));
            settings.guessHorizontal = guess;
            INode& node = Load(tilted);
            Call(commands[i]);
            results.push_back(MapOf(node));

            settings.guessHorizontal = !guess;
            INode& direct = Load(tilted);
            const auto data = CreateUVClusterData(&direct, 1);
            solves[i]({data.get()}, guess);
            EXPECT_TRUE(MapOf(direct) == results.back());
        }
        EXPECT_FALSE(results[0] == results[1]) << commands[i] << " turns the same either way";
    }
}

TEST_F(Unwrap, CommandsKeepTexelDensityAndCanBeUndone)
{
    for (const NamedMesh& mesh : SmallMeshes())
        for (const std::string& command : commands) {
            SCOPED_TRACE(mesh.name + " " + command);
            INode& node = Load(mesh.recipe);
            const auto data = CreateUVClusterData(&node, 1);
            const UVCluster& shell = *data->shells.back();
            Select(node, SubObjectLevel::Polygon, {shell.faces[0]});
            const float density = shell.GetTexelDensity(512);
            ExpectUndoable(node, command == "PerformARAP" ? "Flatten UV" : "Pull UV", [&] { Call(command); });
            EXPECT_NEAR(shell.GetTexelDensity(512) / density, 1, 1e-5f);
        }
}

TEST_F(Unwrap, SolvesTheSelectedShellsOfOneObjectOrAllOfSeveral)
{
    const MeshRecipe recipe = Bump().Append(Bump());
    for (const std::string& command : commands) {
        INode& node = Load(recipe);
        const MNMap& map = MapOf(node);
        Select(node, SubObjectLevel::Vertex, {});
        const MeshState unselected(node);
        ExpectUndoable(node, command == "PerformARAP" ? "Flatten UV" : "Pull UV", [&] { Call(command); });
        EXPECT_TRUE(MeshState(node) == unselected);

        Select(node, SubObjectLevel::Vertex, {0});
        Call(command);
        EXPECT_NE(map.v[1], recipe.uvs[1]);
        EXPECT_EQ(map.v.back(), recipe.uvs.back());

        const MNMap& other = MapOf(AddPoly(recipe, "Other"));
        Call(command);
        EXPECT_NE(map.v.back(), recipe.uvs.back());
        EXPECT_NE(other.v.back(), recipe.uvs.back());
    }
}

TEST_F(Unwrap, AShellThatCannotBeSolvedIsLeftExactlyAsItWas)
{
    const std::vector<std::pair<std::string, MeshRecipe>> shells = {
        {"closed", ClosedBox()},
        {"UVs at a point", Bump().PlaceUVs(0, {0.3f, 0.3f})},
        {"mesh at a point", Surface(3, 3, [](float, float) { return Point3(1, 2, 3); })},
        {"UV area beyond a float", Bump().PlaceUVs(1e30f, {})},
    };
    for (const auto& [name, recipe] : shells)
        for (const std::string& command : commands) {
            INode& node = Load(MoveUVs(recipe, [](Point3 uv) { return uv + Point3(0, 0, 0.25f); }));
            const MNMap before = MapOf(node);
            Call(command);
            EXPECT_TRUE(MapOf(node) == before) << name << " " << command;
        }
}

TEST_F(Unwrap, AKeptSolverStartsFromWhateverTheUVsAreNow)
{
    INode& node = Load(Bump());
    MNMap& map = MapOf(node);
    const auto kept = CreateUVClusterData(&node, 1);
    PerformHarmonic({kept.get()}, false, PullShape::Circle);
    PerformARAP({kept.get()}, false);
    const UVUnwrapSolver* solver = kept->shells[0]->solver.get();

    Undo();
    for (UVVert& uv : map.v)
        uv = {5 - 2 * uv.x, 3 * uv.y, 0};
    PerformARAP({kept.get()}, false);
    EXPECT_EQ(kept->shells[0]->solver.get(), solver);
    const MNMap fromKeptSolver = map;

    Undo();
    Flatten(1);
    EXPECT_TRUE(map == fromKeptSolver);
}

TEST_F(Unwrap, AShellTakesItsShapeFromItsOwnFacesWhenAnotherSharesItsUVs)
{
    MeshRecipe recipe = Grid(6, 5).Append(Bump());
    std::copy_n(recipe.uvFaces.begin(), 30, recipe.uvFaces.begin() + 30);
    INode& node = Load(recipe);
    Select(node, SubObjectLevel::Polygon, {0});
    Flatten(1);
    EXPECT_LT(WorstError(MapOf(node), recipe.uvs), 1e-4f);
}

TEST_F(Unwrap, HostileMeshesKeepFiniteUVs)
{
    std::mt19937 random(1);
    for (int round = 0; round < 200; ++round) {
        INode& node = Load(HostileMesh(random, 1 + round % 40));
        settings.guessHorizontal = round % 2 == 0;
        for (int i = 0; i < 3; ++i) {
            Call(commands[(round + i) % 3]);
            ASSERT_TRUE(HasFiniteUVs(node)) << "round " << round;
        }
    }
}

} // namespace
