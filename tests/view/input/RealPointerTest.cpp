// The view as an artist works it: through the X server, beside the host's own window and its shortcuts.

#include "support/GestureTest.h"

#include "app/MainWindow.h"
#include "view/gizmos/HalvexTransformGizmo.h"

#include "sdk/core/Registration.h"
#include "sdk/desktop/NativeInput.h"
#include "sdk/desktop/QmaxWindows.h"

#include <QApplication>

#include <thread>

using namespace std::chrono_literals;
using namespace testing;
using enum SubObjectLevel;

namespace {

// Sends its input through RealHand while the host's main window is open, so that level keys, tool
// keys and undo shortcuts take the same way as an artist's. The outcome is read from the mesh, the
// undo names and the places that the view shows or hovers.
class RealPointerTest : public GestureTest
{
protected:
    RealPointerTest()
    {
        // Clear of the tool window, which it would cover.
        hostWindow.move(1100, 0);
        hostWindow.show();
        // The window has to be up before the pointer moves. The pointer then rests where nothing
        // is hovered.
        hand.input.WaitUntilHandled();
        hand.MoveTo(nowhere);
    }

    // Leaves no modifier held afterwards, so the next click is a plain one.
    void TypeWithCtrl(const std::string& key)
    {
        hand.Hold({.ctrl = true});
        hand.input.Type(key);
        hand.Hold({});
    }

    // Declared before the window, which is built on it and so has to be destroyed first.
    host::Document document;
    host::MainWindow hostWindow{document};
    RealHand hand;
};

TEST_F(RealPointerTest, HoversClicksAddsRemovesAndDrawsMarqueesAtEachLevel)
{
    const struct
    {
        const char* key;
        const char* undoName;
        Point2 first, second;
        // The left shell is 2 by 4 cells. That makes 3 * 5 = 15 vertices, 3 * 4 upright and 2 * 5
        // level edges, 22 together, and 8 faces.
        int onLeftShell;
    } levels[] = {{"1", "Vertex Selection", OnLeft(2, 1), OnRight(3, 3), 15},
                  {"2", "Edge Selection", OnLeft(2, 0.5f), OnRight(3, 3.5f), 22},
                  {"4", "Face Selection", OnLeft(1.5f, 0.5f), OnRight(3.5f, 3.5f), 8}};
    // Of two elements, this gizmo covers neither.
    hand.input.Type("r");
    for (const auto& level : levels) {
        hand.input.Type(level.key);
        hand.MoveTo(level.first);
        EXPECT_THAT(HoveredPlaces(), ElementsAre(IsAt(level.first)));

        ExpectUndoable(level.undoName, [&] { hand.Click(level.first); });
        // Ctrl adds to the selection and Alt takes away from it. Each click is an undo step of its
        // own.
        ExpectUndoable(level.undoName, [&] { hand.Click(level.second, {.ctrl = true}); });
        EXPECT_THAT(ShownPlaces(), UnorderedElementsAre(IsAt(level.first), IsAt(level.second)));
        ExpectUndoable(level.undoName, [&] { hand.Click(level.second, {.alt = true}); });
        EXPECT_THAT(ShownPlaces(), ElementsAre(IsAt(level.first)));

        // Without a modifier the marquee replaces the selection, so the count is that of the left
        // shell alone.
        ExpectUndoable(level.undoName, [&] { hand.Drag(nowhere, OnLeft(2.5f, 5)); });
        EXPECT_THAT(ShownPlaces(), SizeIs(level.onLeftShell));
        // A box between two opposite far corners covers both shells, and Alt empties the
        // selection.
        ExpectUndoable(level.undoName, [&] { hand.Drag(nowhere, -nowhere, {.alt = true}); });
        EXPECT_THAT(ShownPlaces(), IsEmpty());
    }
}

TEST_F(RealPointerTest, AClickKeepsItsVertexThroughThreePixelsOfDriftButNotFour)
{
    SetLevel(SubObjectLevel::Vertex);
    // Up to three pixels the press still counts as a click and picks the nearby vertex. At four it
    // becomes a marquee, and one this small encloses nothing. The press is 0.1 of a cell from the
    // vertex along each axis, which is 8 pixels, so the drift cannot reach it.
    for (const float drift : {3.0f, 4.0f}) {
        hand.Click(nowhere);
        hand.PressAt(OnLeft(1.1f, 1.1f));
        hand.MoveToPixel(view.pointer.position + Point2(0, drift));
        hand.Release();
        EXPECT_THAT(Selected(node, SubObjectLevel::Vertex), SizeIs(drift <= 3 ? 1 : 0)) << drift << " pixels";
        EXPECT_EQ(theHold.UndoNames().back(), "Vertex Selection");
    }
}

TEST_F(RealPointerTest, DoubleClicksSelectALoopAndAShell)
{
    SetLevel(Edge);
    hand.Click(OnLeft(2, 0.5f));
    // The loop is the four upright edges of one column. With the edge clicked before, which Ctrl
    // keeps, that makes five.
    hand.DoubleClick(OnRight(3, 2.5f), {.ctrl = true});
    EXPECT_THAT(ShownPlaces(), SizeIs(5));
    TypeWithCtrl("z");
    // The first click of the double click is a step of its own, so undoing the loop leaves the two
    // edges that were clicked.
    EXPECT_THAT(ShownPlaces(), UnorderedElementsAre(IsAt(OnLeft(2, 0.5f)), IsAt(OnRight(3, 2.5f))));
    TypeWithCtrl("y");
    EXPECT_THAT(ShownPlaces(), SizeIs(5));

    SetLevel(Polygon);
    hand.DoubleClick(OnRight(3.3f, 0.3f));
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(2, 3, 6, 7, 10, 11, 14, 15));
    EXPECT_EQ(theHold.UndoNames().back(), "Shell Selection");
    TypeWithCtrl("z");
    // Here too, undo goes back to the first click, which had selected face 3 alone.
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(3));
    EXPECT_TRUE(ViewShowsWhatMeshesHold());
}

TEST_F(RealPointerTest, NothingIsHoveredWhileTheLeftButtonIsDown)
{
    SetLevel(Polygon);
    hand.PressAt(OnLeft(0.5f, 0.5f));
    // A still press of another button ends the marquee, and the left button stays down.
    hand.input.Click(RealInput::Button::Right);
    hand.MoveTo(OnLeft(1.5f, 2.5f));
    EXPECT_THAT(HoveredPlaces(), Not(Contains(IsAt(OnLeft(1.5f, 2.5f)))));
    hand.Release();
    hand.MoveTo(OnLeft(0.5f, 2.5f));
    EXPECT_THAT(HoveredPlaces(), ElementsAre(IsAt(OnLeft(0.5f, 2.5f))));
}

TEST_F(RealPointerTest, TheCursorShowsWhatAPressWouldDo)
{
    SetTool(host::Tool::Rotate);
    // Face 5 has its middle at (1.5, 1.5) in cells, and the gizmo sits there. Its disc reaches
    // 0.375 in UV, which is just under two cells.
    Select(node, Polygon, {5});
    // The tool's column of pages, beside the view, shows the desktop's arrow.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto tool = std::ranges::find_if(windows, [](const QWidget* window) {
        return dynamic_cast<const MaxSDK::QmaxMainWindow*>(window) != nullptr;
    });
    ASSERT_NE(tool, windows.end()) << "no tool window";
    // Five pixels in from the upper right corner of the tool window, which is outside the view.
    hand.input.MoveTo((*tool)->winId(), {(*tool)->width() - 5, 5});
    const std::vector<unsigned long> arrow = hand.input.ShownCursor();
    hand.MoveTo(OnRight(3.5f, 3.5f));
    const std::vector<unsigned long> onFace = hand.input.ShownCursor();
    EXPECT_NE(onFace, arrow) << "selecting has a cursor of its own";
    hand.MoveTo(OnLeft(0.8f, 0.8f));
    // Stops here if the pointer missed the gizmo, since the cursor comparisons below would then
    // mean nothing.
    ASSERT_EQ(view.Gizmo()->HoveredPart(), GizmoPart::Both);
    const std::vector<unsigned long> onGizmo = hand.input.ShownCursor();
    EXPECT_NE(onGizmo, onFace);
    EXPECT_NE(onGizmo, arrow) << "the gizmo has a cursor of its own";
    // The host's cursor of moving is put up by hand, and the image on screen has to stay the same
    // as over the gizmo.
    SetCursor(HCURSOR::Move);
    EXPECT_EQ(hand.input.ShownCursor(), onGizmo) << "the gizmo shows the host's cursor of moving";
    EXPECT_THAT(HoveredPlaces(), Not(Contains(IsAt(OnLeft(0.5f, 0.5f))))) << "the gizmo hides the face below";
    hand.Press();
    hand.MoveTo(OnLeft(0.9f, 0.6f));
    hand.Release();
    // The pointer is about 1.1 cells from the middle and so still over the disc, yet the cursor is
    // already that of selecting.
    EXPECT_EQ(hand.input.ShownCursor(), onFace) << "a release shows the cursor of selecting";
}

TEST_F(RealPointerTest, ClicksAreTimedByWhenTheyWereMadeNotByWhenTheHostGetsToThem)
{
    SetLevel(Polygon);
    hand.MoveTo(OnLeft(0.3f, 0.3f));
    // The host handles nothing until both clicks are made. Timed by their handling they would seem
    // to come at once and select the whole shell, while 250 ms apart they are two single clicks on
    // face 0.
    hand.input.InOneBurst([&] {
        hand.input.Click();
        std::this_thread::sleep_for(250ms);
        hand.input.Click();
    });
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(0));
}

TEST_F(RealPointerTest, PansAndZooms)
{
    const auto isNear = [](Point2 pixel) {
        return Truly([=](Point2 p) { return Length(p - pixel) < 0.1f; });
    };
    const Point2 middle = PixelOf({0, 0});
    // A UV unit is 400 pixels here and pixels count downwards, so (0.1, 0.2) becomes 40 to the
    // right and 80 up.
    hand.Drag({0, 0}, {0.1f, 0.2f}, {}, ViewButton::Middle);
    EXPECT_THAT(PixelOf({0, 0}), isNear(middle + Point2(40, -80)));

    // Two notches zoom by 1.1 * 1.1 = 1.21 about the middle of the view. The pointer is over the
    // UV origin at this moment, so a zoom about the pointer would leave that place where it is.
    hand.input.Wheel(2);
    EXPECT_THAT(PixelOf({0, 0}), isNear(middle + Point2(40, -80) * 1.21f));
    hand.input.Wheel(-2);
    hand.PressAt({0, 0}, ViewButton::Right);
    // Dragging 100 pixels to the right with the right button doubles the zoom.
    hand.MoveToPixel(view.pointer.position + Point2(100, 0));
    hand.Release(ViewButton::Right);
    EXPECT_FLOAT_EQ(view.Camera().Zoom(), 2);

    SetLevel(Polygon);
    // Picking has to follow the pan and the zoom to find face 5 under the pointer.
    hand.Click(OnLeft(1.5f, 1.5f));
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(5));
}

TEST_F(RealPointerTest, EachGizmoDragsOneSideOfASeam)
{
    // The upper end starts at (0, 0.1) from the middle. "w" adds (0.1, 0.05), "e" turns it a
    // quarter to the left, "r" scales v by 1 + 0.5 to 0.15, and "q" pulls the end itself to the
    // pointer while the lower end stays.
    const struct
    {
        const char* key;
        /// From the middle of the edge. `top` is where its upper end goes.
        Point2 from, to, top;
    } drags[] = {{"w", {0.05f, 0.05f}, {0.15f, 0.1f}, {0.1f, 0.15f}},
                 {"e", {0.3f, 0}, {0, 0.3f}, {-0.1f, 0}},
                 {"r", {0, 0.3f}, {0, 0.8f}, {0, 0.15f}},
                 {"q", {0, 0.1f}, {0, 0.3f}, {0, 0.3f}}};
    const Point2 middle = OnLeft(2, 1.5f);
    hand.input.Type("2");
    hand.Click(middle);
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.key);
        hand.input.Type(drag.key);
        ExpectUndoable("UV Vertices Transformed", [&] { hand.Drag(middle + drag.from, middle + drag.to); });
        // Compared in pixels, since a real pointer stops at whole ones and cannot hit a UV place
        // exactly.
        EXPECT_LT(Length(PixelOf(MapOf(node).v[Vertex(2, 2)].XY()) - PixelOf(middle + drag.top)), 2);
        TypeWithCtrl("z");
        // One place only: the other side of the seam has not joined the selection.
        EXPECT_THAT(ShownPlaces(), ElementsAre(IsAt(middle)));
    }
}

TEST_F(RealPointerTest, AStitchSnapsTheOtherShellToTheSideThatIsSelected)
{
    SetLevel(Edge);
    // A marquee also takes edges that it only touches, so this one gets the level edges that start
    // at the seam. The next one, held within the column, takes those away again and leaves the
    // four upright edges of the right side.
    hand.Drag(OnRight(1.5f, -1), OnRight(2.1f, 5));
    hand.Drag(OnRight(2.5f, -1), OnRight(2.6f, 5), {.alt = true});
    ASSERT_THAT(ShownPlaces(), SizeIs(4));
    ExpectUndoable("Edge Stitch", [] { Call("StitchEdges"); });
    EXPECT_EQ(CountShells(node), 1);
    // The selected side stays and the left shell comes to it, so the first corner of face 0 lands
    // where the right shell's own layout has its column 0.
    EXPECT_THAT(MapOf(node).v[MapOf(node).f[0].tv[0]].XY(), IsAt(OnRight(0, 0)));
    hand.Click(OnRight(0, 0.5f));
    EXPECT_THAT(Selected(node, Edge), ElementsAre(EdgeUp(0, 0)));
}

TEST_F(RealPointerTest, AKeyThatActivatesTheToolWindowStaysHeld)
{
    Select(node, Polygon, {15});
    // The box ends inside faces 0 and 1, and touching them is enough. Face 15 stays selected only
    // if Ctrl is still held when the marquee ends.
    hand.Drag(nowhere, OnLeft(1.5f, 0.5f), {.ctrl = true});
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(0, 1, 15));

    // Ctrl also stays held through another key that goes down and up in the view.
    hand.Hold({.ctrl = true});
    hand.input.KeyDown("Shift_L");
    hand.input.KeyUp("Shift_L");
    hand.Click(OnLeft(0.5f, 1.5f), {.ctrl = true});
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(0, 1, 4, 15));
}

TEST_F(RealPointerTest, AKeyHeldLongEnoughToRepeatStaysHeld)
{
    // Face 0 is clicked while face 15 is selected. Ctrl gives both and Alt leaves 15, as face 0
    // was not selected. A key taken as let go would give face 0 alone, so either failure shows.
    const struct
    {
        const char* key;
        std::vector<int> selected;
    } keys[] = {{"Control_L", {0, 15}}, {"Control_R", {0, 15}}, {"Alt_L", {15}}, {"Alt_R", {15}}};
    for (const auto& [key, selected] : keys) {
        SCOPED_TRACE(key);
        Select(node, Polygon, {15});
        // Over the view, whose window hears the key as well as the desktop's hook.
        hand.MoveTo(OnLeft(0.5f, 0.5f));
        hand.input.KeyDown(key);
        for (int repeat = 0; repeat < 3; ++repeat)
            hand.input.Repeat(key);
        hand.Click(OnLeft(0.5f, 0.5f));
        hand.input.KeyUp(key);
        EXPECT_EQ(Selected(node, Polygon), selected);
    }
}

TEST_F(RealPointerTest, KeysTypedElsewhereOnTheDesktopCount)
{
    const struct
    {
        Modifiers keys;
        std::vector<int> selected;
    } cases[] = {{{.ctrl = true}, {0, 15}}, {{.alt = true}, {15}}};
    for (const auto& [keys, selected] : cases) {
        Select(node, Polygon, {15});
        hand.MoveTo(nowhere);
        // A place outside the view, so the next keys are typed away from it.
        hand.MoveToPixel({500, 900});
        hand.input.Type("4");
        hand.Hold(keys);
        // A level key typed under Ctrl or Alt leaves it held.
        hand.input.Type("4");
        hand.MoveTo(OnLeft(0.5f, 0.5f));
        EXPECT_THAT(HoveredPlaces(), IsEmpty()) << "a level key pauses hovering";
        // A bare click at the pointer, with the keys still held from elsewhere.
        hand.input.Click();
        EXPECT_EQ(Selected(node, Polygon), selected);

        hand.MoveToPixel({500, 900});
        hand.Hold({});
        // Were Ctrl or Alt still taken as held, this click would add to the selection or take from
        // it instead of leaving face 1 alone.
        hand.Click(OnLeft(1.5f, 0.5f));
        EXPECT_THAT(Selected(node, Polygon), ElementsAre(1))
            << "the view heard of the key going up elsewhere";
    }
}

TEST_F(RealPointerTest, TheRightHandCtrlAndAltCountAsWell)
{
    const struct
    {
        const char* key;
        std::vector<int> selected;
    } cases[] = {{"Control_R", {0, 15}}, {"Alt_R", {15}}};
    for (const auto& [key, selected] : cases) {
        SCOPED_TRACE(key);
        Select(node, Polygon, {15});
        // Pressed elsewhere, the key is heard through the desktop's hook only.
        hand.MoveToPixel({500, 900});
        hand.input.KeyDown(key);
        hand.MoveTo(OnLeft(0.5f, 0.5f));
        hand.input.Click();
        // The key is let go outside the view as well, and a key that stayed held would spoil the
        // next round.
        hand.MoveToPixel({500, 900});
        hand.input.KeyUp(key);
        EXPECT_EQ(Selected(node, Polygon), selected);
    }
}

TEST_F(RealPointerTest, CtrlAndAltTypedInTheViewCountWhenTheDesktopsHookHearsNothing)
{
    // As on a display that has no raw key events, or under a newer hook that keeps the keys to itself.
    const HHOOK greedy = SetWindowsHookExW(WH_KEYBOARD_LL,
                                           [](int /*code*/, KeyMessage /*message*/,
                                              const KBDLLHOOKSTRUCT* /*key*/) -> std::intptr_t { return 1; });
    const Registration unhook([greedy] { UnhookWindowsHookEx(greedy); });
    SetLevel(Polygon);
    hand.Click(OnLeft(0.5f, 0.5f));
    // The modifiers can now come only from the key events of the view's own window.
    hand.Click(OnLeft(1.5f, 0.5f), {.ctrl = true});
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(0, 1));
    hand.Click(OnLeft(0.5f, 0.5f), {.alt = true});
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(1));
}

TEST_F(RealPointerTest, ALevelKeyPausesHoveringWhileExactlyOneEditablePolyIsLoaded)
{
    const auto addPrimitive = [] {
        AddSelectedNode(std::make_unique<PrimitiveObject>(Box().Build()), "box");
    };
    const auto addModified = [] {
        AddSelectedNode(std::make_unique<IDerivedObject>(Box().Build()), "modified");
    };
    const auto addPoly = [] { AddPoly(Grid(1, 1), "poly"); };
    const Point2 face = OnLeft(0.5f, 0.5f);
    // Each case loads the fixture's poly and what it adds. Each key leaves the level as it was.
    const struct
    {
        std::function<void()> load;
        SubObjectLevel level;
        const char* key;
        Point2 place;
        // Keys 1, 4 and 5 pause hovering, while 0 and 6 do not. A primitive or a modified object
        // beside the poly changes nothing, but a second editable poly prevents the pause.
        bool paused;
    } cases[] = {{[] {}, Polygon, "4", face, true},
                 {[] {}, Element, "5", face, true},
                 {[] {}, SubObjectLevel::Vertex, "1", OnLeft(1, 1), true},
                 {[] {}, Polygon, "0", face, false},
                 {[] {}, Polygon, "6", face, false},
                 {addPrimitive, Polygon, "4", face, true},
                 {addModified, Polygon, "4", face, true},
                 {addPoly, Polygon, "4", face, false}};
    for (const auto& [load, level, key, place, paused] : cases) {
        SCOPED_TRACE(key);
        // Drops whatever the round before added, so that the fixture's node is the only one
        // loaded.
        scene.SelectNodes({&node});
        scene.DeliverEvents();
        load();
        SetLevel(level);
        // A click in the view ends a pause left over from the round before.
        hand.Click(nowhere);
        hand.MoveToPixel({500, 900});
        hand.input.Type(key);
        hand.MoveTo(place);
        // The matcher is turned into a bool, so that one line can expect a hovered place or none.
        EXPECT_EQ(Matches(Contains(IsAt(place)))(HoveredPlaces()), !paused)
            << "with " << view.CollectClusterData().size() << " nodes";
    }
}

TEST_F(RealPointerTest, AKeyOrAClickInTheViewOrAChangeToTheNodesEndsThePauseOfALevelKey)
{
    const std::function<void()> ends[] = {
        [&] { hand.input.Type("Shift_L"); },
        [&] { hand.Click(nowhere); },
        // Any change that the host tells of, such as a new level.
        [&] {
            SetLevel(SubObjectLevel::Vertex);
            SetLevel(Polygon);
        },
    };
    SetLevel(Polygon);
    const Point2 face = OnLeft(0.5f, 0.5f);
    for (const auto& end : ends) {
        // Away from the face, while hovering is on, so that nothing is left hovered.
        hand.MoveTo(nowhere);
        // The level key is typed away from the view, because a key typed in the view would end the
        // pause.
        hand.MoveToPixel({500, 900});
        hand.input.Type("4");
        // Back over the view but away from the face, so that a key typed by the next step goes to
        // the view.
        hand.MoveTo(nowhere);
        end();
        hand.MoveTo(face);
        EXPECT_THAT(HoveredPlaces(), ElementsAre(IsAt(face)));
    }
}

} // namespace
