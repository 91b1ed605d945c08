/*
 * Drags the handles of the view's gizmos with a simulated hand and compares the mesh's UV vertices
 * with places worked out beforehand. The fixture selects the left shell of a grid that a seam
 * splits in two, so the right shell can show that unselected vertices stay. A typical test picks a
 * tool, presses at an offset from the middle of the selection, moves, releases and reads the
 * mesh's map back. Tests that drag once per case undo each round, because the next one starts from
 * the same places. The later tests cover how a drag ends and what undo and redo make of it.
 */
#include "support/GestureTest.h"

#include "operations/OperationFrame.h"
#include "view/gizmos/HalvexTransformGizmo.h"

#include <numbers>

using namespace testing;
using enum CommandModeID;

namespace {

/// Most of these drag the left shell, which reaches 0.2 from its centre in u and 0.4 in v.
class DraggingTest : public GestureTest
{
protected:
    // Faces are numbered in rows of four, so these eight are the two left columns. A cell is 0.2
    // wide and high in UV.
    DraggingTest() { Select(node, SubObjectLevel::Polygon, {0, 1, 4, 5, 8, 9, 12, 13}); }

    Point2 UV(int x, int y) const { return MapOf(node).v[Vertex(x, y)].XY(); }

    // Taken from the layout, not from the mesh, so it stays put when a drag moves the shell.
    const Point2 centre = OnLeft(1, 2);
    DirectHand hand;
};

TEST_F(DraggingTest, EachPartOfEachGizmoTransformsTheSelection)
{
    // On the scale gizmo a factor is 1 plus the pointer's travel along that axis. "scale" travels
    // 0.5 right and 0.5 down, which gives 1.5 in u and 0.5 in v, so the lower left goes from
    // (-0.2, -0.4) to (-0.3, -0.2). On a single axis, as in "move u", the travel across it is
    // ignored.
    const struct
    {
        const char* name;
        CommandModeID tool;
        // All four are from the centre. The last two are where the shell's lower left and upper right go.
        Point2 from, to, lowerLeft, upperRight;
        // Ctrl comes first, then Alt. On a free-form corner the axis with the larger factor in
        // size leads: Ctrl gives its factor to both axes, Alt scales that axis alone, and Alt
        // decides when both are held. In "uniform" the corner (0.2, 0.4) is pulled to (0.4, 0)
        // while (-0.2, -0.4) stays. The factors are 0.6 / 0.4 = 1.5 and 0.4 / 0.8 = 0.5, so u
        // leads and the corner lands on (0.4, 0.8).
        Modifiers keys{};
    } cases[] = {
        {"move", SubObjectMove, {0.05f, 0.05f}, {0.25f, 0.15f}, {0, -0.3f}, {0.4f, 0.5f}},
        {"move u", SubObjectMove, {0.3f, 0}, {0.5f, 0.1f}, {0, -0.4f}, {0.4f, 0.4f}},
        {"move v", ObjectMove, {0, 0.3f}, {0.2f, 0.4f}, {-0.2f, -0.3f}, {0.2f, 0.5f}},
        {"turn left", SubObjectRotate, {0.3f, 0}, {0, 0.6f}, {0.4f, -0.2f}, {-0.4f, 0.2f}},
        {"turn right", ObjectRotate, {0.3f, 0}, {0, -0.1f}, {-0.4f, 0.2f}, {0.4f, -0.2f}},
        {"scale", SubObjectScale, {0.1f, 0.1f}, {0.6f, -0.4f}, {-0.3f, -0.2f}, {0.3f, 0.2f}},
        {"scale u", ObjectScale, {0.3f, 0}, {0.8f, 0.2f}, {-0.3f, -0.4f}, {0.3f, 0.4f}},
        {"scale v", ObjectSquash, {0, 0.3f}, {0.2f, 0.4f}, {-0.2f, -0.44f}, {0.2f, 0.44f}},
        {"upper right", SubObjectSelect, {0.21f, 0.41f}, {0.6f, 0}, {-0.2f, -0.4f}, {0.6f, 0}},
        {"lower left", SubObjectSelect, {-0.2f, -0.4f}, {0.4f, 0}, {0.4f, 0}, {0.2f, 0.4f}},
        {"lower right", SubObjectSelect, {0.2f, -0.4f}, {0, 0}, {-0.2f, 0}, {0, 0.4f}},
        {"upper left", ObjectSelect, {-0.2f, 0.4f}, {0, 0}, {0, -0.4f}, {0.2f, 0}},
        {"uniform", SubObjectSelect, {0.2f, 0.4f}, {0.4f, 0}, {-0.2f, -0.4f}, {0.4f, 0.8f}, {true, false}},
        {"only u", SubObjectSelect, {0.2f, 0.4f}, {0.4f, 0}, {-0.2f, -0.4f}, {0.4f, 0.4f}, {true, true}},
        {"only v", SubObjectSelect, {0.2f, 0.4f}, {0, 0.6f}, {-0.2f, -0.4f}, {0.2f, 0.6f}, {false, true}},
        {"right side", SubObjectSelect, {0.2f, 0}, {0, 0.5f}, {0.4f, -0.2f}, {-0.4f, 0.2f}},
        {"top side", SubObjectSelect, {0, 0.4f}, {-0.5f, 0}, {0.4f, -0.2f}, {-0.4f, 0.2f}},
        {"left side", SubObjectSelect, {-0.2f, 0}, {0, -0.5f}, {0.4f, -0.2f}, {-0.4f, 0.2f}},
        {"bottom side", SubObjectSelect, {0, -0.4f}, {0.5f, 0}, {0.4f, -0.2f}, {-0.4f, 0.2f}},
        {"centre", SubObjectSelect, {0, 0}, {0.3f, 0.3f}, {-0.2f, -0.4f}, {0.2f, 0.4f}},
    };
    for (const auto& drag : cases) {
        SCOPED_TRACE(drag.name);
        view.SetTool(drag.tool);
        ExpectUndoable("UV Vertices Transformed",
                       [&] { hand.Drag(centre + drag.from, centre + drag.to, drag.keys); });
        // A free-form corner goes to the pointer itself: "upper right" is gripped 0.01 outside the
        // corner, which still ends at the drop point (0.6, 0). A side handle turns the shell, and
        // the centre handle leaves both corners in place.
        EXPECT_THAT(UV(0, 0) - centre, IsAt(drag.lowerLeft));
        EXPECT_THAT(UV(2, 4) - centre, IsAt(drag.upperRight));
        EXPECT_THAT(MapOf(node).v.back().XY(), IsAt(OnRight(4, 4))) << "the other shell stays";
        // The next case's offsets hold only if the shell is back around the centre.
        Undo();
    }
}

TEST_F(DraggingTest, ATurnIsRigidInThePictureWhateverTheBackdropsProportions)
{
    const struct
    {
        Point2 resolution;
        /// How much wider than high a square of UV is drawn.
        float stretch;
    } backdrops[] = {{{2048, 1024}, 2}, {{1024, 2048}, 0.5f}};
    // Each grip is turned a quarter to the left.
    const struct
    {
        CommandModeID tool;
        Point2 grip;
    } turns[] = {{SubObjectRotate, {0.3f, 0}}, {SubObjectSelect, {0.2f, 0}}};
    for (const auto& [resolution, stretch] : backdrops)
        for (const auto& [tool, grip] : turns) {
            SCOPED_TRACE(testing::Message()
                         << resolution.x << " by " << resolution.y << ", tool " << int(tool));
            GetKVZellInterface()->SetBackdropResolution(resolution);
            view.SetTool(tool);
            // Straight above the centre is a quarter turn from the grip at either stretch, because
            // stretching the picture keeps the directions of the axes.
            hand.Drag(centre + grip, centre + Point2(0, 0.5f));
            for (const int x : {0, 2})
                for (const int y : {0, 4}) {
                    const Point2 was = OnLeft(x, y) - centre;
                    // An offset (x, y) is drawn as (x * stretch, y). A quarter turn makes that
                    // (-y, x * stretch), and dividing u by the stretch leads back to UV. At a
                    // stretch of 2 the corner (0.2, 0.4) goes to (-0.4 / 2, 0.2 * 2) = (-0.2,
                    // 0.4).
                    EXPECT_THAT(UV(x, y) - centre, IsAt(Point2(-was.y / stretch, was.x * stretch)));
                }
            Undo();
        }
}

TEST_F(DraggingTest, TheFreeFormFrameTurnsAboutTheMiddleOfTheSelectionWhateverChangedIt)
{
    const auto hostSelects = [&] { Select(node, SubObjectLevel::Polygon, {0, 1}); };
    const auto reloadReadsTheMesh = [&] {
        // The bits are written straight into the mesh, so the topology notice is what tells the
        // view of them.
        MeshOf(node).FaceSelect(BitsOf(MeshOf(node).FNum(), {0, 1}));
        node.GetObjectRef()->NotifyDependents(PART_TOPO);
        scene.DeliverEvents();
    };
    const auto click = [&] { hand.Click(OnLeft(0.5f, 0.5f)); };
    // The click before the double click puts the frame on the clicked face alone.
    const auto doubleClick = [&] {
        Select(node, SubObjectLevel::Polygon, {});
        hand.DoubleClick(OnLeft(0.5f, 0.5f));
    };
    // The shell, 0.4 by 0.8, goes to the origin.
    const auto command = [] { Call("SortBySizeH"); };
    // Undo brings back one side of a seam, whose middle is not that of both sides.
    const auto undo = [&] {
        // From an empty selection, the first click takes a seam edge and the second replaces it
        // with an edge inside the shell. Undo then takes back the second click alone.
        Select(node, SubObjectLevel::Edge, {});
        hand.Click(OnLeft(2, 0.5f));
        hand.Click(OnLeft(1, 0.5f));
        Undo();
    };
    const struct
    {
        const char* name;
        std::function<void()> change;
        /// The middle of the selection after the change, and how far its right side lies from that.
        Point2 middle;
        // Zero for the upright seam edge, whose side handles lie on its middle. The drag grips
        // 0.01 further right, since a press on the middle itself would have no direction to turn
        // from.
        float halfWidth;
        /// Two of the UV vertices that the change leaves selected.
        std::array<int, 2> turning;
    } changes[] = {{"the host selects", hostSelects, OnLeft(1, 0.5f), 0.2f, {Vertex(0, 0), Vertex(2, 1)}},
                   {"a reload", reloadReadsTheMesh, OnLeft(1, 0.5f), 0.2f, {Vertex(0, 0), Vertex(2, 1)}},
                   {"a click", click, OnLeft(0.5f, 0.5f), 0.1f, {Vertex(0, 0), Vertex(1, 1)}},
                   {"undo", undo, OnLeft(2, 0.5f), 0, {Vertex(2, 0), Vertex(2, 1)}},
                   {"a double click", doubleClick, centre, 0.2f, {Vertex(0, 0), Vertex(2, 4)}},
                   {"a command", command, {0.2f, 0.4f}, 0.2f, {Vertex(0, 0), Vertex(2, 4)}}};
    view.SetTool(SubObjectSelect);
    for (const auto& [name, change, middle, halfWidth, turning] : changes) {
        SCOPED_TRACE(name);
        // The frame is put around the whole shell first, so one that missed the change would turn
        // about the wrong middle.
        Select(node, SubObjectLevel::Polygon, {0, 1, 4, 5, 8, 9, 12, 13});
        change();
        std::vector<Point2> turned;
        // The targets are worked out after the change, because the command moves the vertices, and
        // before the drag. A vertex at (-0.2, -0.1) from the middle has to end at (0.1, -0.2) from
        // it.
        for (const int uvVertex : turning) {
            const Point2 was = MapOf(node).v[uvVertex].XY() - middle;
            turned.push_back(middle + Point2(-was.y, was.x));
        }
        // A quarter turn to the left, by the middle of the right side.
        hand.Drag(middle + Point2(halfWidth + 0.01f, 0), middle + Point2(0, 0.5f));
        for (std::size_t i = 0; i < turning.size(); ++i)
            EXPECT_THAT(MapOf(node).v[turning[i]].XY(), IsAt(turned[i]));
        // The changes record different numbers of steps, so undo runs until none is left.
        while (!theHold.UndoNames().empty())
            Undo();
    }
}

TEST_F(DraggingTest, AFreeFormAxisWithoutExtentStaysAndLeavesTheOtherToLead)
{
    // Two upright edges, one above the other, make a frame with no width and a height of two
    // cells. Pulling the lower end up by one cell gives a factor of 0.5 in v about the upper end.
    // In u there is no extent to divide by, so it stays, and v leads under Ctrl and Alt as well.
    Select(node, SubObjectLevel::Edge, {EdgeUp(0, 0), EdgeUp(0, 1)});
    for (const Modifiers keys : {Modifiers{}, {.ctrl = true}, {.alt = true}}) {
        hand.Drag(OnLeft(0, 0), OnLeft(-1, 1), keys);
        EXPECT_THAT(UV(0, 0), IsAt(OnLeft(0, 1)));
        EXPECT_THAT(UV(0, 2), IsAt(OnLeft(0, 2)));
        Undo();
    }
    // A single vertex has no extent along either axis, so even a long drag leaves it in place.
    Select(node, SubObjectLevel::Vertex, {Vertex(1, 1)});
    hand.Drag(OnLeft(1, 1), nowhere);
    EXPECT_THAT(UV(1, 1), IsAt(OnLeft(1, 1)));
}

TEST_F(DraggingTest, OnATieAltScalesVOnlyAndCtrlScalesByTheFactorOfV)
{
    // Its places survive the way to pixels and back exactly, so the two factors are -0.5 and 0.5.
    INode& square = AddPoly(Grid(1, 1).PlaceUVs(0.5f, {0.25f, 0.25f}), "square");
    // Without this the frame would span the left shell as well as the square.
    Select(node, SubObjectLevel::Polygon, {});
    Select(square, SubObjectLevel::Polygon, {0});
    const struct
    {
        Modifiers keys;
        Point2 upperRight;
    } ties[] = {{{.alt = true}, {0.75f, 0.5f}}, {{.ctrl = true}, {0.5f, 0.5f}}};
    // The lower left at 0.25 stays, so u gets (0 - 0.25) / 0.5 = -0.5 and v gets (0.5 - 0.25) /
    // 0.5 = 0.5, equal in size. With v leading, Alt moves only v, to 0.25 + 0.5 * 0.5 = 0.5, and
    // Ctrl takes u there too. If u led, Ctrl would put the corner at (0, 0).
    for (const auto& [keys, upperRight] : ties) {
        SCOPED_TRACE(keys.alt ? "Alt" : "Ctrl");
        hand.Drag({0.75f, 0.75f}, {0, 0.5f}, keys);
        EXPECT_THAT(MapOf(square).v[3].XY(), IsAt(upperRight));
        EXPECT_THAT(MapOf(square).v[0].XY(), IsAt(Point2(0.25f, 0.25f)));
        Undo();
    }
}

TEST_F(DraggingTest, TheMoveGizmoFollowsTheSelectionAtEveryStep)
{
    SetTool(host::Tool::Move);
    const Point2 grip = centre + Point2(0.05f, 0.05f);
    hand.PressAt(grip);
    // Both steps count from the grip, not from each other, so the gizmo ends at (0.2, 0.3) from
    // the centre and not at their sum.
    for (const Point2 step : {Point2(0.1f, 0), {0.2f, 0.3f}}) {
        hand.MoveTo(grip + step);
        EXPECT_THAT(view.Gizmo()->centre, IsAt(centre + step));
    }
    hand.Release();
}

TEST_F(DraggingTest, AClickOnTheGizmoRecordsNothingAndADraggedShellIsPickedWhereItLies)
{
    SetTool(host::Tool::Move);
    const Point2 grip = centre + Point2(0.05f, 0.05f);
    hand.Click(grip);
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());

    // A move of 0.4 is two cells, so the middle of face 0 goes from 0.5 to -1.5 in cells. The
    // click there finds the face only if picking uses the moved UVs.
    hand.Drag(grip, grip - Point2(0.4f, 0));
    hand.Click(OnLeft(-1.5f, 0.5f));
    EXPECT_THAT(Selected(node, SubObjectLevel::Polygon), ElementsAre(0));
}

TEST_F(DraggingTest, ADragMovesEveryEditableNodeAndNoOther)
{
    // This one is an editable poly lying on the first cell of the left shell, so one marquee takes
    // in both. The primitive is selected in the host too, but its UVs have to stay.
    INode& second = AddPoly(Grid(1, 1).PlaceUVs(0.2f, OnLeft(0, 0)), "second");
    INode& primitive = AddSelectedNode(
        std::make_unique<PrimitiveObject>(Grid(1, 1).PlaceUVs(0.2f, centre).Build()), "primitive");
    SetTool(host::Tool::Move);
    hand.Drag(nowhere, OnLeft(2.5f, 5));
    ::ExpectUndoable(second, "UV Vertices Transformed",
                     [&] { hand.Drag(centre + Point2(0.3f, 0), centre + Point2(0.1f, 0)); });
    EXPECT_THAT(UV(0, 0), IsAt(OnLeft(-1, 0)));
    EXPECT_THAT(MapOf(second).v[0].XY(), IsAt(OnLeft(-1, 0)));
    EXPECT_THAT(view.FindClusterData(&primitive)->UV(0), IsAt(centre));
}

TEST_F(DraggingTest, TheGizmoKeepsItsSizeInPixelsInASmallOrZoomedView)
{
    SetTool(host::Tool::Rotate);
    view.Resize(500, 300);
    view.OnScroll(3);
    // The disc reaches 150 pixels from its centre, so one pick falls just inside and the other
    // just outside, after both the resize and the zoom.
    for (const float pixels : {148.0f, 152.0f}) {
        hand.MoveToPixel(PixelOf(centre) + Point2(pixels, 0));
        EXPECT_EQ(view.Gizmo()->HoveredPart(), pixels < 150 ? GizmoPart::Both : GizmoPart::None);
    }
}

TEST_F(DraggingTest, AStillPressOfTheRightButtonSoonAfterAGizmoPressEndsTheDrag)
{
    SetTool(host::Tool::Move);
    const MeshState before(node);
    // The second press makes a double click, which ends the drag; what follows is a zoom alone.
    hand.PressAt(centre + Point2(0.05f, 0.05f));
    hand.Press(ViewButton::Right);
    hand.MoveTo(centre + Point2(0.3f, 0.1f));
    hand.Release(ViewButton::Right);
    // The left button comes up last, and this release must not record a move either.
    hand.Release();
    EXPECT_GT(view.Camera().Zoom(), 1);
    EXPECT_EQ(MeshState(node), before);
    EXPECT_THAT(theHold.UndoNames(), Not(Contains("UV Vertices Transformed")));
    EXPECT_TRUE(ViewShowsWhatMeshesHold());
}

TEST_F(DraggingTest, AReloadOrACommandEndsADragWhereItIs)
{
    const std::function<void()> interruptions[] = {
        [&] { ApplyMappingChannel(1); },
        [&] { node.GetObjectRef()->NotifyDependents(PART_TOPO); },
        [&] { Call("SelectBySeams"); },
    };
    SetTool(host::Tool::Move);
    const MeshState before(node);
    for (const auto& interrupt : interruptions) {
        hand.PressAt(centre + Point2(0.3f, 0));
        hand.MoveTo(centre + Point2(0.1f, 0));
        // A drag keeps its hold open until it ends, and undo is refused meanwhile.
        EXPECT_FALSE(theHold.Undo());
        interrupt();
        scene.DeliverEvents();
        // The left button is still down here. A drag that had survived the interruption would
        // carry the shell along.
        hand.MoveTo(nowhere);
        hand.Release();
        EXPECT_THAT(UV(2, 4), IsAt(OnLeft(1, 4)));
        EXPECT_TRUE(ViewShowsWhatMeshesHold());
        // A command may add a step of its own to that of the drag, so the number of steps differs
        // between rounds.
        while (!theHold.UndoNames().empty())
            Undo();
        EXPECT_EQ(MeshState(node), before);
    }
}

TEST_F(DraggingTest, WhateverEndsADragClosesItsHoldAndIsUndoneExactly)
{
    // Each interruption leads back to the Polygon level, the Move tool and the selected node, as
    // the next round needs.
    const std::function<void()> interruptions[] = {
        [&] {
            SetLevel(SubObjectLevel::Vertex);
            SetLevel(SubObjectLevel::Polygon);
        },
        [&] {
            SetTool(host::Tool::Rotate);
            SetTool(host::Tool::Move);
        },
        [&] {
            scene.SelectNodes({});
            // Delivered while nothing is selected, so that the view meets the empty selection
            // before the node returns.
            scene.DeliverEvents();
            scene.SelectNodes({&node});
            SetLevel(SubObjectLevel::Polygon);
        },
        [] {
            CloseTool();
            OpenTool();
        },
        // A click after a release that the view never saw, as when another window had taken the pointer.
        [&] {
            // The view still holds the left button as down when this press arrives, so the press
            // has to end the old drag first.
            hand.Press();
            hand.Release();
        },
    };
    SetTool(host::Tool::Move);
    const MeshState before(node);
    for (const auto& interrupt : interruptions) {
        hand.PressAt(centre + Point2(0.3f, 0));
        hand.MoveTo(centre + Point2(0.1f, 0));
        interrupt();
        hand.MoveTo(nowhere);
        hand.Release();
        EXPECT_THAT(UV(2, 4), IsAt(OnLeft(1, 4)));
        EXPECT_TRUE(ViewShowsWhatMeshesHold());
        // Exactly one name: the interruption closed the hold, and the later move and release added
        // nothing.
        EXPECT_THAT(theHold.UndoNames(), ElementsAre("UV Vertices Transformed"));
        Undo();
        EXPECT_EQ(MeshState(node), before);
        EXPECT_TRUE(ViewShowsWhatMeshesHold());
        // Nothing of this round may stay on record, since the next one expects a single name.
        theHold.Flush();
    }
}

TEST_F(DraggingTest, ADragThatReturnsToItsPressLeavesTheUVsWhereTheyWere)
{
    SetTool(host::Tool::Rotate);
    const Point2 grip = centre + Point2(0.3f, 0);
    hand.PressAt(grip);
    // Sixty steps of 30 degrees make five full turns. Small errors added up from step to step
    // would show at the end.
    for (int step = 1; step <= 5 * 12; ++step) {
        const float angle = static_cast<float>(step) * std::numbers::pi_v<float> / 6;
        hand.MoveTo(centre + Point2(std::cos(angle), std::sin(angle)) * 0.3f);
    }
    hand.MoveTo(grip);
    hand.Release();
    for (const int x : {0, 2})
        for (const int y : {0, 4})
            EXPECT_THAT(UV(x, y), IsAt(OnLeft(x, y))) << "after five turns";

    // Through a factor of zero, where the selection is a point, and out to the other side.
    SetTool(host::Tool::Scale);
    // Taken after the turns, whose result is compared only within a tolerance. The scaling below
    // is compared exactly.
    const MeshState before(node);
    const Point2 band = centre + Point2(0.1f, 0.1f);
    hand.PressAt(band);
    // The factors are 0.5, 0 and -0.5. At zero the vertices fall together, so the shape can come
    // back only if each step scales the places held at the press and not the current ones.
    for (const float shrink : {0.5f, 1.0f, 1.5f}) {
        hand.MoveTo(band - Point2(shrink, shrink));
        EXPECT_TRUE(HasFiniteUVs(node));
    }
    EXPECT_THAT(UV(0, 0) - centre, IsAt(Point2(0.1f, 0.2f))) << "mirrored at a factor of -0.5";
    hand.MoveTo(band);
    hand.Release();
    EXPECT_EQ(MeshState(node), before) << "a factor of exactly 1";
    EXPECT_TRUE(ViewShowsWhatMeshesHold());
}

TEST_F(DraggingTest, UndoInAnotherChannelTakesBackTheDragsOwnChannelOnly)
{
    MNMesh& mesh = MeshOf(node);
    mesh.InitMap(2);
    *mesh.M(2) = *Grid(4, 4).Build().M(1);
    // A copy, so that the last check compares channel 2 with its state before the drag.
    const MNMap otherChannel = *mesh.M(2);
    SetTool(host::Tool::Move);
    const MeshState before(node);
    hand.Drag(centre + Point2(0.3f, 0), centre + Point2(0.1f, 0));
    const MeshState after(node);
    // The view now shows channel 2, while the recorded drag belongs to channel 1. Undo and redo
    // have to write to the channel of the drag, not to the one on show.
    ApplyMappingChannel(2);
    Undo();
    EXPECT_EQ(MeshState(node), before);
    EXPECT_TRUE(ViewShowsWhatMeshesHold());
    Redo();
    EXPECT_EQ(MeshState(node), after);
    EXPECT_TRUE(ViewShowsWhatMeshesHold());
    EXPECT_EQ(mesh.M(2)->v, otherChannel.v);
}

} // namespace
