/*
 * Tests the commands that move whole UV shells: turning, scaling, aligning, sorting, projecting
 * and straightening them. A test places shells at uneven sizes and positions, selects part of
 * them, sets the command's parameters and runs it through a helper that also expects the undo
 * entry. Results are compared with positions worked out by hand, mostly by map vertex number or by
 * the measured box of a shell. Where several commands share one mesh, an undo between them gives
 * each the same start.
 */
#include "support/CommandTest.h"
#include "support/UVChecks.h"
#include "support/ViewTest.h"

#include "model/UVTransforms.h"

#include <numbers>

namespace {

using enum SubObjectLevel;

class TransformCommandsTest : public CommandTest
{
protected:
    static void Run(INode& node, const std::string& command, const std::string& undoName)
    {
        ExpectUndoable(node, undoName, [&] { Call(command); });
    }

    // Returns the point by value, so a position read before a command stays valid for comparison
    // after the map has changed.
    static Point2 UV(INode& node, int uvVertex) { return MapOf(node).v[uvVertex].XY(); }

    // Turns only the UVs, about the UV origin; the points in space keep their places, so the mesh
    // and its map no longer line up.
    static MeshRecipe Turned(const MeshRecipe& mesh, float degrees)
    {
        return WithUVs(mesh, UVRotation({}, DegreesToRadians(degrees)));
    }
};

TEST_F(TransformCommandsTest, RotateAndScaleMoveSelectedShellsAboutTheirCentres)
{
    // A shell of 0.83 by 0.41 off the diagonal, so that its centre's u and v differ, and a square beside it.
    MeshRecipe mesh = WithUVs(Grid(1, 1), [](Point2 uv) {
                          // The box runs from (0.31, 0.17) to (1.14, 0.58), which puts the centre
                          // at (0.725, 0.375) and map vertex 1 at (1.14, 0.17).
                          return Point2(0.31f + 0.83f * uv.x, 0.17f + 0.41f * uv.y);
                      }).Append(Grid(1, 1));
    // The commands work in u and v, so this third coordinate has to come through unchanged.
    mesh.uvs[1].z = 3;
    INode& node = AddPoly(mesh);
    // One selected vertex is enough to bring its whole shell into scope. The square beside it,
    // whose vertex 5 is checked below, must stay.
    Select(node, Vertex, {0});
    settings.rotationAngle = 37.3f;
    settings.scale = {61.7f, 143.9f};

    // The corner is kept as an offset from the centre, (0.415, -0.205). The scale takes it to
    // 0.415 * 0.617 and -0.205 * 1.439, which puts the vertex near (0.981, 0.080).
    const Point2 centre(0.725f, 0.375f), corner = Point2(1.14f, 0.17f) - centre;
    const auto turned = [&](double degrees) {
        const double radians = degrees * std::numbers::pi / 180;
        return centre + Point2(float(corner.x * std::cos(radians) - corner.y * std::sin(radians)),
                               float(corner.x * std::sin(radians) + corner.y * std::cos(radians)));
    };
    const std::tuple<const char*, const char*, Point2> cases[] = {
        {"RotateByAngleCCW", "Rotate By Angle CCW", turned(37.3)},
        {"RotateByAngleCW", "Rotate By Angle CW", turned(-37.3)},
        {"ScaleByPercent", "Scale UV Shell", centre + Point2(corner.x * 0.617f, corner.y * 1.439f)},
    };
    for (const auto& [command, undoName, moved] : cases) {
        Run(node, command, undoName);
        EXPECT_THAT(UV(node, 1), IsNear(moved)) << command;
        EXPECT_EQ(MapOf(node).v[1].z, 3);
        EXPECT_EQ(UV(node, 5), Point2(1, 0));
        // Each expected position is worked out from the original shell, so the effect of one
        // command must be gone before the next.
        Undo();
    }
}

TEST_F(TransformCommandsTest, AlignTakesTheShorterTurnOntoTheAxis)
{
    // An edge square to the axis is turned onto its negative.
    const std::tuple<float, std::pair<int, int>, std::string, Point2> cases[] = {
        {30, {0, 1}, "H", {1, 0}},    {150, {0, 1}, "H", {-1, 0}}, {30, {0, 1}, "V", {0, 1}},
        {-100, {0, 1}, "V", {0, -1}}, {0, {1, 3}, "H", {-1, 0}},   {0, {0, 1}, "V", {0, -1}}};
    for (const auto& [degrees, ends, axis, direction] : cases) {
        INode& node = AddPoly(Turned(Grid(1, 1), degrees));
        Select(node, Edge, EdgesBetween(MeshOf(node), {ends}));
        Run(node, "AlignShellByEdge" + axis, "Align Shell By Edge " + axis);
        EXPECT_THAT(UV(node, ends.second) - UV(node, ends.first), IsNear(direction)) << degrees << axis;
    }
}

TEST_F(TransformCommandsTest, AlignLeavesShellsWhoseSelectedEdgesGiveNoDirection)
{
    INode& node = AddPoly(Turned(Grid(1, 1).Append(Grid(1, 1)), 23).PlaceUVs(0.37f, {0.7f, 0.1f}));
    const MNMap before = MapOf(node);
    // These are opposite sides of the first square. Going round the face they run in opposite
    // directions, so together they give none, and the second square has no selected edge at all.
    Select(node, Edge, EdgesBetween(MeshOf(node), {{0, 1}, {2, 3}}));
    Call("AlignShellByEdgeH");
    Call("AlignShellByEdgeV");
    EXPECT_EQ(MapOf(node), before);
}

// The recipes are added in the order no area, strip, diamond, square, so they are shells 0 to 3
// and the expected order is 2, 1, 3, 0.
TEST_F(TransformCommandsTest, SortLinesShellsUpWorstFillFirstAndWithoutAreaLast)
{
    // A diamond of 0.9 by 0.6 fills half its box; a strip of 0.7 by 0.35 and a square of 1.3 fill theirs; a
    // shell without area goes last.
    INode& node =
        AddPoly(Grid(1, 1)
                    .PlaceUVs(0, {5, 5})
                    .Append(Grid(2, 1).PlaceUVs(0.7f, {3, 3}))
                    .Append(WithUVs(Pole(4), [](Point2 uv) { return Point2(0.9f * uv.x, 0.6f * uv.y); }))
                    .Append(Grid(1, 1).PlaceUVs(1.3f, {-4, 1})));
    SelectAll(node, Polygon);
    settings.sortPadding = 3;
    settings.textureSize = 7;
    const float gap = 3.f / 7;
    const int order[] = {2, 1, 3, 0};

    Run(node, "SortBySizeH", "Sort By Size H");
    // Each start is the sum of the widths before it plus one gap for each shell passed: 0.9, then
    // 0.9 + 0.7 = 1.6, then 1.6 + 1.3 = 2.9. Downwards the heights 0.6, 0.35 and 1.3 give 0.6,
    // 0.95 and 2.25.
    for (int i = 0; const float u : {0.f, 0.9f + gap, 1.6f + 2 * gap, 2.9f + 3 * gap})
        EXPECT_THAT(ShellMeasures(node, order[i++]).box.min, IsNear(Point2(u, 0)));
    Undo();
    Run(node, "SortBySizeV", "Sort By Size V");
    for (int i = 0; const float v : {0.f, 0.6f + gap, 0.95f + 2 * gap, 2.25f + 3 * gap})
        EXPECT_THAT(ShellMeasures(node, order[i++]).box.min, IsNear(Point2(0, v)));
}

TEST_F(TransformCommandsTest, SortLeavesGapsOfThePaddingOnTheTextureSize)
{
    // The gap is padding divided by texture size, 6 / 8 = 0.75 and 1 / 4 = 0.25, and it follows a
    // first shell that is 1 wide and high.
    const std::tuple<const char*, int, int, Point2> cases[] = {{"SortBySizeH", 6, 8, {1.75f, 0}},
                                                               {"SortBySizeV", 1, 4, {0, 1.25f}}};
    for (const auto& [command, padding, textureSize, second] : cases) {
        SCOPED_TRACE(command);
        scene.SelectNodes({});
        INode& node = AddPoly(Grid(1, 1).Append(Grid(1, 1)));
        SelectAll(node, Polygon);
        settings.sortPadding = padding;
        settings.textureSize = textureSize;
        Call(command);
        EXPECT_THAT(ShellMeasures(node, 1).box.min, IsNear(second));
    }
}

// Gives each command a setting that leads to an infinite or undefined result. A shell that would
// get such UVs must keep all its vertices exactly, while one whose own result is finite still
// moves.
TEST_F(TransformCommandsTest, SettingsThatGiveNoFiniteUVsLeaveTheShellsAsTheyWere)
{
    struct Case
    {
        const char* command;
        const char* undoName;
        std::function<void(Settings&)> set;
        /// How many shells, in shell order, still move.
        int moved;
    };
    const Case cases[] = {
        {"RotateByAngleCCW", "Rotate By Angle CCW", [](Settings& s) { s.rotationAngle = INFINITY; }, 0},
        {"ScaleByPercent", "Scale UV Shell",
         [](Settings& s) {
             s.scale = {INFINITY, 100};
         },
         0},
        {"NormalizeUVShells", "Set Texel Density", [](Settings& s) { s.texelDensity = INFINITY; }, 0},
        // The first shell goes to the origin; the gap after it is not finite.
        {"SortBySizeH", "Sort By Size H", [](Settings& s) { s.textureSize = 0; }, 1},
        {"SortBySizeV", "Sort By Size V", [](Settings& s) { s.sortPadding = s.textureSize = 0; }, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.command);
        scene.SelectNodes({});
        // Neither shell starts at the origin, so the first one visibly moves when sorting places
        // it there.
        INode& node = AddPoly(Grid(1, 1).PlaceUVs(1, {2, 2}).Append(Grid(1, 1).PlaceUVs(1, {4, 2})));
        SelectAll(node, Polygon);
        const Settings initial = settings;
        each.set(settings);
        const MNMap before = MapOf(node);

        Run(node, each.command, each.undoName);
        // The settings outlive the case, so the bad value is taken back before the next command
        // runs.
        settings = initial;
        EXPECT_TRUE(HasFiniteUVs(node));
        for (int shell = 0; shell < 2; ++shell) {
            // Each shell has four map vertices, so shell 0 starts at vertex 0 and shell 1 at
            // vertex 4.
            const bool moved = MapOf(node).v[4 * shell] != before.v[4 * shell];
            EXPECT_EQ(moved, shell < each.moved) << "shell " << shell;
            if (!moved) {
                for (int vertex = 4 * shell; vertex < 4 * shell + 4; ++vertex)
                    EXPECT_EQ(MapOf(node).v[vertex], before.v[vertex]);
            }
        }
    }
}

TEST_F(TransformCommandsTest, PlanarProjectsWithoutDistortionInObjectUnits)
{
    // The direction (0.6, 0.8) has length 1, so this is a tilted rectangle of 2 by 1. A projection
    // along its normal must give that size back, not the 2 by 0.6 seen from above.
    const auto slope = [](float s, float t) { return Point3(2 * s, 0.6f * t, 0.8f * t); };
    // A floor of one square and a wall of three: their mean normal, which leaves each face's size out, is at
    // 45 degrees to both.
    MeshRecipe fold;
    fold.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 1, 3}, {0, 1, 3}};
    fold.uvs = fold.points;
    fold.faces = fold.uvFaces = {{0, 1, 2, 3}, {3, 2, 4, 5}};
    INode& node = AddPoly(Grid(2, 2).Append(Surface(2, 2, slope)).Append(fold));
    SelectAll(node, Polygon);
    Run(node, "PerformPlanar", "Planar UV");

    for (int vertex = 0; vertex < 9; ++vertex)
        EXPECT_EQ(UV(node, vertex), MeshOf(node).P(vertex).XY());
    EXPECT_THAT(ShellMeasures(node, 1).size, IsNear(Point2(2, 1)));
    EXPECT_NEAR(ShellMeasures(node, 1).signedArea, 2, 1e-5);
    // The areas 1 and 3 are both seen at 45 degrees, which gives 4 / 1.414, about 2.83. A normal
    // weighted by area would lean towards the wall and give about 3.16.
    EXPECT_NEAR(std::abs(ShellMeasures(node, 2).signedArea), 4 / std::numbers::sqrt2, 1e-5);
}

TEST_F(TransformCommandsTest, StraightenKeepsTheDensityAndLeavesShellsThatItCannotLayOut)
{
    MeshRecipe mesh = Pole(5).Append(Surface(2, 2, [](float s, float) { return Point3(s, 0, 0); }));
    mesh.uvs[0].z = 1;
    // A copy is extended here, so that the original recipe keeps just the two shells that must
    // stay and can be compared with the start of the map.
    INode& node = AddPoly(MeshRecipe(mesh).Append(Turned(Grid(2, 4), 40)));
    SelectAll(node, Polygon);
    Run(node, "PerformStraighten", "Straighten UV");

    EXPECT_TRUE(std::equal(mesh.uvs.begin(), mesh.uvs.end(), MapOf(node).v.begin()));
    EXPECT_THAT(ShellMeasures(node, 2).box.min, IsNear(Point2()));
    // The grid measures 0.5 by 1 in UV space before it is turned. It keeps those lengths and is
    // laid with its long side along u, starting at the origin.
    EXPECT_THAT(ShellMeasures(node, 2).box.max, IsNear(Point2(1, 0.5f)));
}

TEST_F(TransformCommandsTest, RotateToOptimalKeepsAConcaveShellAtItsLeastHeightOrBringsItThere)
{
    // At 0.3536 the L stays as it is; at 0.5657 it comes down to 0.3536. Square to the axes it would stand
    // 0.4 high. The face of ten corners lies round the UV origin, 0.237 high; an outline taken by angle
    // about the origin missed some of its corners and left it 0.1433 high.
    const std::tuple<MeshRecipe, float, bool> cases[] = {
        {TurnedL(0), 0.3536f, true},
        {TurnedL(1), 0.3536f, false},
        {TenCornersRoundTheOrigin(), 0.1217f, false},
    };
    for (const auto& [mesh, leastHeight, stays] : cases) {
        SCOPED_TRACE(leastHeight);
        scene.SelectNodes({});
        INode& node = AddPoly(mesh);
        const MNMap before = MapOf(node);
        Run(node, "RotateToOptimal", "Straighten UV");
        EXPECT_NEAR(ShellMeasures(node, 0).size.y, leastHeight, 1e-4f);
        // Compared exactly, so a shell that is already at its least height must not even pick up
        // rounding from a needless turn.
        if (stays) {
            EXPECT_EQ(MapOf(node), before);
        }
    }
}

// The first flag says whether a command moves all shells when nothing is selected. The second says
// whether it moves all shells of this object, despite the selected face, once a second object is
// selected with it.
TEST_F(TransformCommandsTest, EachCommandMovesTheShellsOfItsScope)
{
    struct Case
    {
        const char* command;
        const char* undoName;
        bool allWithoutSelection;
        bool allOfSeveralObjects;
    };
    const Case cases[] = {
        {"RotateByAngleCW", "Rotate By Angle CW", false, false},
        {"ScaleByPercent", "Scale UV Shell", false, false},
        {"SortBySizeH", "Sort By Size H", false, true},
        {"PerformPlanar", "Planar UV", false, true},
        {"PerformStraighten", "Straighten UV", false, true},
        {"RotateToOptimal", "Straighten UV", true, true},
        {"NormalizeUVShells", "Set Texel Density", true, true},
    };
    settings.scale = {50, 50};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.command);
        scene.SelectNodes({});
        // Both strips get the same UVs and lie on top of each other, turned and away from the
        // origin so that each command has something to change.
        INode& node = AddPoly(Turned(Grid(3, 1).Append(Grid(3, 1)), 40).PlaceUVs(1, {1, 1}));
        const auto movedShells = [&] {
            // One starting value serves both shells, since map vertex 8, the first of the second
            // strip, begins at the same place as vertex 0.
            const Point2 before = UV(node, 0);
            Run(node, each.command, each.undoName);
            const std::pair moved(UV(node, 0) != before, UV(node, 8) != before);
            Undo();
            return moved;
        };
        EXPECT_EQ(movedShells(), std::pair(each.allWithoutSelection, each.allWithoutSelection));
        Select(node, Polygon, {0});
        EXPECT_EQ(movedShells(), std::pair(true, false));
        // The new object joins the node selection and has no faces selected, while face 0 of the
        // first object stays selected.
        AddPoly(Grid(1, 1));
        EXPECT_EQ(movedShells(), std::pair(true, each.allOfSeveralObjects));
    }
}

using AlignInViewTest = ViewTest;

TEST_F(AlignInViewTest, TheSidesShownSelectedInTheViewAreAlignedAndNotTheOtherSideOfTheirEdge)
{
    // Two shells side by side, turned together, and the edge between them.
    INode& node = AddPoly(WithUVs(Grid(2, 1).Detach({1}), UVRotation({}, 0.5f)));
    OpenToolShowingOneSide(node, EdgeBetween(MeshOf(node), 1, 4), 0);
    const MNMap before = MapOf(node);

    Call("AlignShellByEdgeV");
    const MNMap& map = MapOf(node);
    // Corners 1 and 2 of face 0 are the ends of the shared edge on the first shell's side, and
    // that side must now point along v. The second shell has the same edge, but its own side of it
    // is not selected, so its UVs must stay.
    EXPECT_THAT(Normalize(map.v[map.f[0].tv[2]].XY() - map.v[map.f[0].tv[1]].XY()), IsNear(Point2(0, 1)));
    for (const int uvVertex : map.f[1].tv)
        EXPECT_EQ(map.v[uvVertex], before.v[uvVertex]);
}

} // namespace
