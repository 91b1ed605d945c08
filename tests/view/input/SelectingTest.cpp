#include "support/GestureTest.h"
#include "support/ViewportLines.h"

#include "view/gizmos/HalvexTransformGizmo.h"

using namespace std::chrono_literals;
using namespace testing;
using enum SubObjectLevel;

namespace {

class SelectingTest : public GestureTest
{
protected:
    DirectHand hand;
};

TEST_F(SelectingTest, HoversTheNearestElementWithinAReachThatShrinksWithTheZoom)
{
    const auto hoveredAt = [&](Point2 uv) {
        hand.MoveTo(uv);
        return HoveredPlaces();
    };
    SetLevel(Edge);
    // The upright edge is 0.1 of a cell away and the level one 0.15, so the upright one wins; an
    // edge is reported by its middle.
    EXPECT_THAT(hoveredAt(OnLeft(1.1f, 1.15f)), ElementsAre(IsAt(OnLeft(1, 1.5f))));
    EXPECT_THAT(hoveredAt(OnLeft(1.15f, 1.1f)), ElementsAre(IsAt(OnLeft(1.5f, 1))));
    EXPECT_THAT(hoveredAt(OnLeft(-0.05f, -0.05f)), IsEmpty()) << "beyond the ends of two edges";

    SetLevel(SubObjectLevel::Vertex);
    // The reach is 0.2 of a cell here, or 0.04 in UV, as a cell is 0.2 wide. Twice the zoom halves
    // it to 0.1 of a cell below.
    EXPECT_THAT(hoveredAt(OnLeft(1.21f, 1)), IsEmpty());
    EXPECT_THAT(hoveredAt(OnLeft(1.19f, 1)), ElementsAre(IsAt(OnLeft(1, 1))));
    view.Camera().DragZoom(100);
    EXPECT_THAT(hoveredAt(OnLeft(1.11f, 1)), IsEmpty());
    EXPECT_THAT(hoveredAt(OnLeft(1.09f, 1)), ElementsAre(IsAt(OnLeft(1, 1))));

    // Zoomed out to 0.2, the reach is 0.2, but a shell is looked at only within 0.1 of its box.
    view.Camera().DragZoom(-1800);
    ASSERT_FLOAT_EQ(view.Camera().Zoom(), 0.2f);
    EXPECT_THAT(hoveredAt(OnLeft(0, 0) - Point2(0.11f, 0)), IsEmpty());
    EXPECT_THAT(hoveredAt(OnLeft(0, 0) - Point2(0.09f, 0)), ElementsAre(IsAt(OnLeft(0, 0))));
}

TEST_F(SelectingTest, OfSeveralNodesOnlyTheNearestHasAHoveredEdgeOrVertex)
{
    INode& other = AddPoly(Grid(1, 1).PlaceUVs(0.2f, OnLeft(0.1f, 0.1f)), "other");
    SetLevel(SubObjectLevel::Vertex);
    // Both nodes have a corner within reach: the other's is 0.03 of a cell away, the first node's
    // 0.11.
    hand.Click(OnLeft(0.08f, 0.08f));
    EXPECT_THAT(ShownPlaces(), ElementsAre(IsAt(OnLeft(0.1f, 0.1f))));
    SetLevel(Edge);
    hand.Click(OnLeft(0.08f, 0.5f));
    EXPECT_THAT(ShownPlaces(), ElementsAre(IsAt(OnLeft(0.1f, 0.6f))));

    // The loop grows in the node of the click, though the first node has an edge of that index too.
    hand.Click(nowhere);
    hand.DoubleClick(OnLeft(0.08f, 0.5f));
    EXPECT_THAT(Selected(node, Edge), IsEmpty());
    EXPECT_THAT(Selected(other, Edge), SizeIs(1));
}

TEST_F(SelectingTest, AtATieTheElementOfTheFirstNodeIsHovered)
{
    INode& twin = AddPoly(Grid(1, 1).PlaceUVs(0.2f, OnLeft(0, 0)), "twin");
    const struct
    {
        SubObjectLevel level;
        Point2 place;
    } levels[] = {{SubObjectLevel::Vertex, OnLeft(0, 0)}, {Edge, OnLeft(0.5f, 0)}};
    for (const auto& [level, place] : levels) {
        SetLevel(level);
        hand.Click(place + Point2(0.01f, -0.01f));
        EXPECT_THAT(Selected(node, level), SizeIs(1));
        EXPECT_THAT(Selected(twin, level), IsEmpty());
    }
}

TEST_F(SelectingTest, OverlappingFacesAreAllHoveredAndTheFirstIsClicked)
{
    // The two faces share their UVs but are separate shells, so growing face 0 does not take in
    // face 1.
    INode& stack = AddPoly(Grid(1, 1).Append(Grid(1, 1)).PlaceUVs(0.2f, {-0.9f, 0.5f}), "stack");
    SetLevel(Polygon);
    hand.MoveTo({-0.8f, 0.6f});
    EXPECT_THAT(HoveredPlaces(), SizeIs(2));
    hand.DoubleClick({-0.8f, 0.6f});
    EXPECT_THAT(Selected(stack, Polygon), ElementsAre(0));
    EXPECT_THAT(Selected(node, Polygon), IsEmpty());
}

TEST_F(SelectingTest, AltOnOneSideOfASeamKeepsTheEdgeButDropsTheVertex)
{
    // The rotate and move gizmos would cover the seam, and a handle of the free-form one lies on each side.
    SetTool(host::Tool::Scale);
    // Selected through the mesh, the edge is shown on both sides of the seam; each click then
    // takes one side off.
    Select(node, Edge, {EdgeUp(2, 0)});
    hand.Click(OnLeft(2, 0.5f), {.ctrl = true, .alt = true});
    EXPECT_THAT(ShownPlaces(), ElementsAre(IsAt(OnRight(2, 0.5f))));
    // An edge stays selected in the mesh while one of its sides is shown, whereas the vertex below
    // needs both of its places.
    EXPECT_THAT(Selected(node, Edge), ElementsAre(EdgeUp(2, 0)));
    hand.Click(OnRight(2, 0.2f), {.alt = true});
    EXPECT_THAT(Selected(node, Edge), IsEmpty());

    Select(node, SubObjectLevel::Vertex, {Vertex(2, 1)});
    ExpectUndoable("Vertex Selection", [&] { hand.Click(OnLeft(2, 1), {.alt = true}); });
    EXPECT_THAT(ShownPlaces(), ElementsAre(IsAt(OnRight(2, 1))));
    EXPECT_THAT(Selected(node, SubObjectLevel::Vertex), IsEmpty());
}

TEST_F(SelectingTest, EachPickTellsTheHostSoThatItsSeamOverlayFollows)
{
    GetKVZellInterface()->SetIsDisplayingSeams(true);
    SetLevel(Edge);
    const Point3 seam(2, 0.5f, 0);
    // The order matters: each pick starts from the selection that the one before left. The
    // expected value flips every time, so an overlay that missed a change would be noticed.
    const struct
    {
        const char* name;
        std::function<void()> pick;
        bool seamDrawn;
    } picks[] = {
        {"click", [&] { hand.Click(OnLeft(2, 0.5f)); }, false},
        {"click on nothing", [&] { hand.Click(nowhere); }, true},
        {"marquee", [&] { hand.Drag(OnLeft(1.5f, -1), OnLeft(2.5f, 0.8f)); }, false},
        {"marquee with Alt", [&] { hand.Drag(OnLeft(1.5f, -1), OnLeft(2.5f, 0.8f), {.alt = true}); }, true},
        {"double click", [&] { hand.DoubleClick(OnLeft(2, 0.5f)); }, false},
    };
    for (const auto& [name, pick, seamDrawn] : picks) {
        SCOPED_TRACE(name);
        const RedrawCounter counter;
        pick();
        EXPECT_GT(counter.redraws, 0) << "the host's viewports show the mesh's selection too";
        EXPECT_EQ(Matches(Contains(seam))(DrawnSeamLines()), seamDrawn);
    }
    EXPECT_FALSE(scene.IsSaveRequired()) << "what changed is only the selection";
}

TEST_F(SelectingTest, AClickSurvivesThreePixelsOfDrift)
{
    SetLevel(SubObjectLevel::Vertex);
    // After 3 pixels the release still clicks the vertex 0.14 of a cell away; after 3.5 the press
    // has become a marquee, too small to reach it. The click on nothing first clears what the
    // earlier round selected.
    for (const float drift : {3.0f, 3.5f}) {
        hand.Click(nowhere);
        hand.PressAt(OnLeft(1.1f, 1.1f));
        hand.MoveToPixel(view.pointer.position + Point2(drift, 0));
        hand.Release();
        EXPECT_THAT(Selected(node, SubObjectLevel::Vertex), SizeIs(drift <= 3 ? 1 : 0));
    }
}

TEST_F(SelectingTest, AMarqueeGivesBackWhatItLeavesAndMergesOnlyTheSelectionAtItsPress)
{
    SetLevel(Polygon);
    hand.Click(OnLeft(0.3f, 3.3f));
    hand.Click(OnLeft(0.3f, 2.3f), {.ctrl = true});
    // A plain click replaces 12 and 8, so only 15 is selected when the marquee is pressed.
    hand.Click(OnRight(3.3f, 3.3f));

    hand.PressAt(nowhere);
    hand.MoveTo(OnRight(2.5f, 0.5f));
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(0, 1, 2));
    hand.Hold({.ctrl = true});
    hand.MoveTo(OnLeft(0.5f, 0.5f));
    hand.Release();
    // Ctrl counts though it was pressed midway. Shrinking the marquee gives up 1 and 2, and 15
    // returns from the selection at the press.
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(0, 15));
    EXPECT_TRUE(ViewShowsWhatMeshesHold());
}

TEST_F(SelectingTest, ADoubleClickNeedsAStillCursorAndLessThan200Milliseconds)
{
    const struct
    {
        // Counted from the first release to the second press: the first press is held for a
        // second, and 199 ms still grows the shell.
        std::chrono::milliseconds pause;
        float drift;
        ViewButton secondButton;
        int faces;
    } cases[] = {{199ms, 0, ViewButton::Left, 8},
                 {200ms, 0, ViewButton::Left, 1},
                 {10ms, 1, ViewButton::Left, 1},
                 {10ms, 0, ViewButton::Right, 8}};
    SetLevel(Polygon);
    for (const auto& [pause, drift, secondButton, faces] : cases) {
        hand.PressAt(OnLeft(0.3f, 0.3f));
        hand.Wait(1s);
        hand.Release();
        hand.Wait(pause);
        hand.MoveToPixel(view.pointer.position + Point2(drift, 0));
        hand.Press(secondButton);
        hand.Release(secondButton);
        EXPECT_THAT(Selected(node, Polygon), SizeIs(faces)) << pause.count() << " ms, " << drift << " pixels";
    }
}

TEST_F(SelectingTest, AClickRightAfterACtrlMarqueeGrowsTheShellOntoWhatTheMarqueeAdded)
{
    SetLevel(Polygon);
    hand.Click(OnRight(3.5f, 3.5f));
    // From a face of the left shell over the bottom row of both, then a press where it ended, unmoved.
    hand.Drag(OnLeft(0.5f, 0.5f), OnRight(3.5f, 0.5f), {.ctrl = true});
    hand.Hold({.ctrl = true});
    hand.Press();
    hand.Release();
    hand.Hold({});
    // Growth starts from the face under the marquee's press, not from face 3, where the cursor now
    // rests. So the whole left shell joins 2, 3 and 15, while 6, 7, 10, 11 and 14 stay out.
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(0, 1, 2, 3, 4, 5, 8, 9, 12, 13, 15));
    EXPECT_THAT(theHold.UndoNames(), ElementsAre("Face Selection", "Face Selection", "Shell Selection"));
    EXPECT_TRUE(ViewShowsWhatMeshesHold());
}

TEST_F(SelectingTest, ADoubleClickOnAVertexGrowsNothing)
{
    SetLevel(SubObjectLevel::Vertex);
    hand.DoubleClick(OnLeft(1, 1));
    EXPECT_THAT(Selected(node, SubObjectLevel::Vertex), ElementsAre(Vertex(1, 1)));
    EXPECT_THAT(Selected(node, Edge), IsEmpty());
    EXPECT_THAT(theHold.UndoNames(), ElementsAre("Vertex Selection"));
}

TEST_F(SelectingTest, ADoubleClickKeepsOneSideOfASeam)
{
    SetLevel(Edge);
    hand.Click(OnRight(2, 0.5f));
    hand.DoubleClick(OnLeft(1, 2.5f), {.ctrl = true});
    // Four edges of the loop and the right side of the seam. Showing the mesh's selected edges
    // afresh after growing would bring back the seam's left side.
    EXPECT_THAT(ShownPlaces(), AllOf(SizeIs(5), Not(Contains(IsAt(OnLeft(2, 0.5f))))));
    EXPECT_THAT(theHold.UndoNames(), ElementsAre("Edge Selection", "Edge Selection", "Edge Loop Selection"));
}

TEST_F(SelectingTest, ADoubleClickOnTheGizmoDoesNotGrowAForgottenElement)
{
    SetTool(host::Tool::Rotate);
    // Each way keeps face 5 selected but drops the memory of the clicked element. The gizmo on
    // face 5 then takes both presses, and the second has nothing to grow from.
    const std::function<void()> waysToForget[] = {
        [&] { hand.Click(nowhere, {.ctrl = true}); },
        [&] { ReloadHalvexView(true); },
        [&] {
            SetLevel(Edge);
            SetLevel(Polygon);
        },
    };
    for (const auto& forget : waysToForget) {
        // With nothing selected there is no gizmo, so the next click reaches the face itself.
        Select(node, Polygon, {});
        hand.Click(OnLeft(1.5f, 1.5f));
        forget();
        hand.DoubleClick(OnLeft(1.5f, 1.5f));
        EXPECT_THAT(Selected(node, Polygon), ElementsAre(5));
    }
}

TEST_F(SelectingTest, ALoopIsGrownOnceFromItsClick)
{
    SetTool(host::Tool::Rotate);
    SetLevel(Edge);
    hand.DoubleClick(OnLeft(1, 0.5f));
    ASSERT_THAT(Selected(node, Edge), SizeIs(4));
    // This edge is selected without a click, and its gizmo covers the place of the next double
    // click. The edge clicked before has already grown its loop and must not do so again.
    Select(node, Edge, {EdgeUp(0, 0)});
    hand.DoubleClick(OnLeft(0, 0.5f));
    EXPECT_THAT(Selected(node, Edge), ElementsAre(EdgeUp(0, 0)));
}

TEST_F(SelectingTest, WhateverEndsAMarqueeClosesItsHold)
{
    const std::function<void()> interruptions[] = {
        [&] {
            hand.Press(ViewButton::Middle);
            hand.Release(ViewButton::Middle);
        },
        [&] { SetLevel(SubObjectLevel::Object); },
        [&] { SetTool(host::Tool::Move); },
        [&] { Call("SelectBySeams"); },
    };
    for (const auto& interrupt : interruptions) {
        // Emptied so that an entry from the round before cannot satisfy the check at the end.
        theHold.Flush();
        Select(node, Polygon, {});
        hand.PressAt(OnLeft(0.5f, 0.5f));
        hand.Wait(1s);
        interrupt();
        // The move would add faces 1, 4 and 5 if the marquee were still going.
        hand.MoveTo(OnLeft(1.5f, 1.5f));
        hand.Release();
        EXPECT_TRUE(ViewShowsWhatMeshesHold());
        EXPECT_THAT(Selected(node, Polygon), ElementsAre(0));
        EXPECT_THAT(theHold.UndoNames(), Contains("Face Selection"));
    }
}

TEST_F(SelectingTest, AtObjectLevelAMarqueeSelectsAndRecordsNothing)
{
    const MeshState before(node);
    hand.Drag(nowhere, -nowhere);
    hand.DoubleClick(OnLeft(0.5f, 0.5f));
    EXPECT_EQ(MeshState(node), before);
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
    EXPECT_TRUE(ViewShowsWhatMeshesHold());
}

TEST_F(SelectingTest, APressLooksAfreshAtWhatIsUnderAStillCursor)
{
    const auto clickInPlace = [&] {
        hand.Wait(1s);
        hand.Press();
        hand.Release();
        return Selected(node, Polygon);
    };
    SetTool(host::Tool::Rotate);
    Select(node, Polygon, {5});
    // The cursor is over face 0, but the gizmo of face 5 reaches this far and takes the hover.
    hand.MoveTo(OnLeft(0.8f, 0.8f));
    ASSERT_EQ(view.Gizmo()->HoveredPart(), GizmoPart::Both);
    Select(node, Polygon, {});
    EXPECT_THAT(clickInPlace(), ElementsAre(0)) << "the gizmo has gone";

    Select(node, Polygon, {});
    view.OnScroll(5);
    EXPECT_THAT(clickInPlace(), ElementsAre(5)) << "the zoom has brought another face here";

    Select(node, Polygon, {});
    // From here the hover stays on face 5 while the cursor goes on to face 9, so the click finds 9
    // only if the press searches again.
    view.DisableHoverTracking();
    hand.MoveTo(OnLeft(1.5f, 2.5f));
    EXPECT_THAT(HoveredPlaces(), ElementsAre(IsAt(OnLeft(1.5f, 1.5f))));
    EXPECT_THAT(clickInPlace(), ElementsAre(9));
}

} // namespace
