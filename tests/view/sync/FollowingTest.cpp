/*
 * Checks that what the view shows keeps in step with the host: its tool, level, selection, scene,
 * node events, mapping channel and undo history. A test changes the host or a mesh, or clicks
 * through hand, and then compares the view with the meshes, often by ViewShowsWhatMeshesHold.
 * Queued node events are handed out by DeliverEvents, so a test that drives the scene directly
 * calls it before it looks. Several tests rest on the seam at column 2, where one mesh edge has
 * two places in the view, and count which of them are shown.
 */
#include "support/GestureTest.h"

#include "operations/OperationFrame.h"
#include "view/gizmos/HalvexFreeFormGizmo.h"
#include "view/gizmos/TemplateGizmos.h"

#include "sdk/scene/NodeEvents.h"

#include <ranges>
#include <typeindex>

using namespace testing;
using enum SubObjectLevel;

namespace {

class FollowingTest : public GestureTest
{
protected:
    DirectHand hand;
};

TEST_F(FollowingTest, FollowsTheNodeTheLevelTheToolAndTheScene)
{
    SetTool(host::Tool::Rotate);
    Select(node, Edge, {EdgeUp(2, 0)});
    EXPECT_THAT(ShownPlaces(), SizeIs(2)) << "both sides of the seam";
    EXPECT_THAT(view.Gizmo(), WhenDynamicCastTo<const HalvexRotateGizmo*>(NotNull()));
    for (const SubObjectLevel level :
         {SubObjectLevel::Vertex, Border, Element, SubObjectLevel::Object, Edge}) {
        SetLevel(level);
        EXPECT_TRUE(ViewShowsWhatMeshesHold());
    }

    // The new node joins the selection, so the view holds two until the box alone is selected.
    INode& box = AddPoly(Box(), "box");
    EXPECT_THAT(view.CollectClusterData(), SizeIs(2));
    scene.SelectNodes({&box});
    scene.DeliverEvents();
    EXPECT_THAT(view.CollectClusterData(), ElementsAre(Field(&UVClusterData::node, &box)));
    EXPECT_TRUE(ViewShowsWhatMeshesHold());

    for (const NotifyCode reason :
         {NOTIFY_SYSTEM_POST_NEW, NOTIFY_FILE_POST_OPEN, NOTIFY_SYSTEM_POST_RESET}) {
        AddPoly(Box());
        SetLevel(Polygon);
        // The press leaves a gesture open while the nodes are replaced. The move and release after
        // it must cope with that and leave no entry in the undo history.
        hand.PressAt(nowhere);
        scene.Replace({}, reason);
        EXPECT_THAT(view.CollectClusterData(), IsEmpty()) << "before any event, for the nodes are gone";
        hand.MoveTo({0, 0});
        hand.Release();
        EXPECT_TRUE(ViewShowsWhatMeshesHold());
        EXPECT_THAT(theHold.UndoNames(), IsEmpty());
    }
    // Rotate was set at the start, yet the gizmo is now the one that belongs to the Select tool,
    // so the old tool does not outlast a replaced scene.
    Select(AddPoly(Box()), Polygon, {0});
    EXPECT_THAT(view.Gizmo(), WhenDynamicCastTo<const HalvexFreeFormGizmo*>(NotNull()));
}

TEST_F(FollowingTest, EachToolHasItsGizmoAtTheOpeningAndAfterAChangeBeyondTheObjectLevel)
{
    const struct
    {
        host::Tool tool;
        std::type_index gizmo;
    } tools[] = {{host::Tool::Move, typeid(HalvexMoveGizmo)},
                 {host::Tool::Rotate, typeid(HalvexRotateGizmo)},
                 {host::Tool::Scale, typeid(HalvexScaleGizmo)},
                 {host::Tool::Select, typeid(HalvexFreeFormGizmo)}};
    // typeid of the dereferenced pointer gives the dynamic type. The view is asked for at each
    // call because CloseTool and OpenTool come between calls.
    const auto shownGizmo = [] { return std::type_index(typeid(*GetHalvexView()->Gizmo())); };
    for (const auto& [tool, gizmo] : tools) {
        SCOPED_TRACE(int(tool));
        // The level is set before the tool, since the inner loop leaves the object level in force,
        // where a change of tool does not reach the gizmo.
        SetLevel(Polygon);
        SetTool(tool);
        EXPECT_EQ(shownGizmo(), gizmo);
        CloseTool();
        OpenTool();
        EXPECT_EQ(shownGizmo(), gizmo) << "at the opening";

        SetLevel(SubObjectLevel::Object);
        for (const auto& other : tools) {
            SetTool(other.tool);
            EXPECT_EQ(shownGizmo(), gizmo) << "at the object level";
        }
    }
}

TEST_F(FollowingTest, ReloadsAtEveryNodeEventThatMayHaveChangedTheMap)
{
    const struct
    {
        ISceneEventManager::Event event;
        bool reloads;
    } events[] = {{&INodeEventCallback::Added, true},
                  {&INodeEventCallback::Deleted, true},
                  {&INodeEventCallback::SelectionChanged, true},
                  {&INodeEventCallback::ModelStructured, true},
                  {&INodeEventCallback::TopologyChanged, true},
                  {&INodeEventCallback::MappingChanged, true},
                  {&INodeEventCallback::GeometryChanged, false},
                  {&INodeEventCallback::ControllerOtherEvent, false}};
    const auto leftmost = [](const auto& uvs) {
        return std::ranges::min(uvs | std::views::transform([](const auto& uv) { return uv.x; }));
    };
    // Read from the bounds of the shells, so from what the view last loaded and not from the live
    // map.
    const auto shownLeftmost = [&] {
        const auto& shells = view.FindClusterData(&node)->shells;
        return leftmost(shells | std::views::transform([](const auto& shell) { return shell->bounds.min; }));
    };
    for (const auto& [event, reloads] : events) {
        // Each round moves the map by 1. After the six reloading events both stand 6 further
        // right; the last two take the map to 7 and 8 while the shown bounds stay at 6.
        const float shown = shownLeftmost();
        // Behind the view's back, until the event tells of it.
        for (UVVert& uv : MapOf(node).v)
            uv.x += 1;
        GetISceneEventManager()->Queue(event, node);
        scene.DeliverEvents();
        EXPECT_EQ(shownLeftmost(), reloads ? leftmost(MapOf(node).v) : shown);
    }
}

TEST_F(FollowingTest, HearsOfTheHostAgainAfterEachKindOfHold)
{
    const char* commands[] = {"SelectBySeams", "BreakEdges", "RotateByAngleCW"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        Select(node, Edge, {EdgeUp(1, 1)});
        Call(command);
        // A different edge from the first, so a view that stopped listening during the command
        // would still show the old selection and fail.
        Select(node, Edge, {EdgeUp(0, 3)});
        EXPECT_TRUE(ViewShowsWhatMeshesHold());
    }
}

TEST_F(FollowingTest, AChangeToTheSelectionOfANodeShowsBothSidesOfItsSeamsButLeavesTheSidesShownInAnother)
{
    INode& other = AddPoly(Grid(1, 1).PlaceUVs(0.2f, {0.6f, 0.6f}), "other");
    SetLevel(Edge);
    // The click picks one side of the seam edge, which makes 2 places with the edge of the other
    // node. Once the host selects the seam edge itself, both sides count and there are 3.
    hand.Click(OnLeft(2, 0.5f));
    Select(other, Edge, {0});
    EXPECT_THAT(ShownPlaces(), AllOf(SizeIs(2), Contains(IsAt(OnLeft(2, 0.5f)))));
    EXPECT_TRUE(ViewShowsWhatMeshesHold());

    // The host selects the same edge that the view showed one side of.
    Select(node, Edge, {EdgeUp(2, 0)});
    EXPECT_THAT(ShownPlaces(), AllOf(SizeIs(3), Contains(IsAt(OnRight(2, 0.5f)))));

    // So too for the first change that a view hears of after it opened.
    CloseTool();
    OpenTool();
    hand.Click(OnLeft(2, 0.5f));
    Select(other, Edge, {1});
    EXPECT_THAT(Shown(node, ElementKind::Edge), SizeIs(1));
}

TEST_F(FollowingTest, CtrlAddsToWhatTheMeshHeldAtAnOpeningAReloadOrAnUndo)
{
    const std::function<void()> loads[] = {
        [] { ReloadHalvexView(true); },
        [&] {
            // Clicking nowhere clears the selection, so that the undo has something to bring back.
            hand.Click(nowhere);
            Undo();
        },
        [] {
            CloseTool();
            OpenTool();
        },
    };
    const struct
    {
        SubObjectLevel level;
        int held, added;
        Point2 click;
    } levels[] = {{Edge, EdgeUp(0, 0), EdgeUp(1, 3), OnLeft(1, 3.5f)},
                  {SubObjectLevel::Vertex, Vertex(0, 0), Vertex(1, 3), OnLeft(1, 3)}};
    for (const auto& [level, held, added, click] : levels)
        for (const auto& load : loads) {
            Select(node, level, {held});
            load();
            EXPECT_TRUE(ViewShowsWhatMeshesHold());
            // Had the view lost the held element at the load, this click would leave only the
            // added one. The undo then takes back the click alone.
            hand.Click(click, {.ctrl = true});
            EXPECT_THAT(Selected(node, level), UnorderedElementsAre(held, added));
            Undo();
            EXPECT_THAT(Selected(node, level), ElementsAre(held));
        }
}

TEST_F(FollowingTest, UndoInAnotherChannelReadsTheMesh)
{
    // Channel 2 has as many UV edges, but its seam runs across.
    MNMesh& mesh = MeshOf(node);
    // The map must exist before the next line assigns through M(2). With equal edge counts, an
    // index kept from channel 1 would be in range and yet mean another edge.
    mesh.InitMap(2);
    *mesh.M(2) = *Grid(4, 4).Detach({0, 1, 2, 3}).Build().M(1);
    SetLevel(Edge);
    hand.Click(OnRight(2, 3.5f));
    hand.Click(nowhere);
    ApplyMappingChannel(2);
    Undo();
    // Column 2 and height 3.5 on a grid of 4 give 2/4 and 3.5/4. The edge is no seam in this
    // channel, so it has one place.
    EXPECT_THAT(ShownPlaces(), ElementsAre(IsAt(Point2(0.5f, 0.875f))));
    EXPECT_TRUE(ViewShowsWhatMeshesHold());
}

TEST_F(FollowingTest, UndoBringsBackTheSelectionsOfAllLevels)
{
    SetLevel(Polygon);
    hand.Click(OnLeft(0.5f, 0.5f));
    Select(node, Edge, {EdgeUp(1, 1)});
    // This takes back the click, and with it the edge that the host selected later, because the
    // entry restores the edge level as well as the faces.
    Undo();
    EXPECT_THAT(Selected(node, Polygon), IsEmpty());
    EXPECT_THAT(Selected(node, Edge), IsEmpty());
    EXPECT_TRUE(ViewShowsWhatMeshesHold());
}

TEST_F(FollowingTest, ABreakAtFaceLevelIsUndoneAndRedone)
{
    Select(node, Polygon, {0, 4});
    ExpectUndoable("Edge Break", [] { Call("BreakEdges"); });
    // Faces 0 and 4 are neighbours in the left half and come off as one piece, which makes 3 with
    // the rest of that half and the right half.
    EXPECT_THAT(view.FindClusterData(&node)->shells, SizeIs(3));
}

TEST_F(FollowingTest, LoopsAndRingsRecordOnlyTheirResult)
{
    SetLevel(Edge);
    hand.Click(OnLeft(0.5f, 3));
    hand.Click(OnLeft(0.5f, 1), {.ctrl = true});
    // A plain click drops the two edges picked before it, and neither may turn up in the results.
    hand.Click(OnRight(3, 0.5f));
    ExpectUndoable("Edge Loop Select", [] { Call("SelectEdgeLoops"); });
    EXPECT_THAT(ShownPlaces(), SizeIs(4));
    // The loop is the 4 upright edges of column 3. Their rings cover columns 2, 3 and 4 in 4 rows,
    // so 12 places, and stop at the seam. Both commands share one name in the history.
    ExpectUndoable("Edge Loop Select", [] { Call("SelectEdgeRings"); });
    EXPECT_THAT(ShownPlaces(), AllOf(SizeIs(12), Each(Field(&Point2::x, Gt(0.1f)))));
}

TEST_F(FollowingTest, SelectingByGroupMovesTheGizmo)
{
    settings.groupID = 7;
    Select(node, Polygon, {2});
    Call("GroupClusters");
    // Selecting in the other shell takes the gizmo away, so the group has to bring it back to (3,
    // 2), the middle of columns 2 to 4 and rows 0 to 4.
    Select(node, Polygon, {0});
    Call("SelectByGroupID");
    EXPECT_THAT(view.Gizmo()->centre, IsAt(OnRight(3, 2)));
}

TEST_F(FollowingTest, ACleanUpReloadsTheView)
{
    SetLevel(SubObjectLevel::Vertex);
    const int unusedUVs = 10;
    const int kept = MapOf(node).VNum() - unusedUVs;
    // The answer must be in place before the call, since the dialog comes up while the command
    // runs.
    host::AnswerNextDialog(true);
    Call("PerformCleanUp");
    ASSERT_EQ(MapOf(node).VNum(), kept);
    ASSERT_TRUE(ViewShowsWhatMeshesHold());
    // Dropping UVs can renumber the rest, so a view with old indices could pick the wrong vertex
    // here.
    hand.Click(OnRight(4, 4));
    EXPECT_THAT(Selected(node, SubObjectLevel::Vertex), ElementsAre(Vertex(4, 4)));
}

} // namespace
