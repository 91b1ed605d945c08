/*
 * Checks which edges the seam display draws: open edges, and inner edges where the map of channel
 * 1 is cut. The tests change the selection, a map or the mesh, send the matching notification, and
 * compare the lines drawn before and after. The display keeps the lines it has collected, so a
 * direct write to a map shows only after an event or after the display is switched on again.
 */
#include "support/CommandTest.h"
#include "support/HostProcess.h"
#include "support/ViewportLines.h"

#include "sdk/scene/EditablePoly.h"
#include "sdk/scene/NodeEvents.h"

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// The display is on before a test adds its first node, so what is drawn comes from following later
// changes.
class SeamsDisplay : public CommandTest
{
protected:
    SeamsDisplay() { GetKVZellInterface()->SetIsDisplayingSeams(true); }
};

TEST_F(SeamsDisplay, DrawsTheSeamsAndOpenEdgesOfTheFirstSelectedNodeInWorldSpace)
{
    EXPECT_THAT(DrawnSeamLines(), IsEmpty());

    // Three quads in a row have eight open edges and two inner ones, of which the first is cut.
    INode& strip = scene.AddNode(
        std::make_shared<INode>("Strip", std::make_unique<EditablePoly>(Grid(3, 1).Detach({0}).Build()),
                                Matrix3{.origin = {0, 0, 5}}));
    INode& box = AddPoly(Box());
    INode& light = AddSelectedNode(std::make_unique<Object>(), "Light");
    settings.mappingChannel = 2;

    scene.SelectNodes({&strip, &box});
    // Nine is the eight open edges and the one cut. The point is the middle of the cut edge at x =
    // 1, lifted by the node's origin to z = 5, which shows that the lines are in world space.
    EXPECT_THAT(DrawnSeamLines(), testing::AllOf(SizeIs(9), Contains(Point3(1, 0.5f, 5))));
    scene.SelectNodes({&box});
    EXPECT_THAT(DrawnSeamLines(), SizeIs(12));
    // With the light first nothing is drawn: the display does not pass on to the box behind it.
    scene.SelectNodes({&light, &box});
    EXPECT_THAT(DrawnSeamLines(), IsEmpty());
}

TEST_F(SeamsDisplay, FollowsTheEdgeSelectionAndTheMapWhileItIsOn)
{
    INode& node = AddPoly(Grid(2, 1).Detach({0}));
    const Point3 onSeam(1, 0.5f, 0);
    // A grid of two quads has three vertices in a row, so 1 and 4 are the ends of the edge at x =
    // 1, the one that is cut. While it is selected it is not drawn as a seam.
    Select(node, SubObjectLevel::Edge, {EdgeBetween(MeshOf(node), 1, 4)});
    EXPECT_THAT(DrawnSeamLines(), Not(Contains(onSeam)));
    Select(node, SubObjectLevel::Edge, {});
    EXPECT_THAT(DrawnSeamLines(), Contains(onSeam));

    MapOf(node) = *Grid(2, 1).Build().M(1);
    // The map was overwritten directly, so the display learns of it only from this call. Of the
    // seven edges the inner one is now whole, which leaves six.
    node.GetObjectRef()->NotifyDependents(PART_TEXMAP);
    EXPECT_THAT(DrawnSeamLines(), SizeIs(6));

    const int callbacks = scene.NumCallbacks();
    GetKVZellInterface()->SetIsDisplayingSeams(false);
    EXPECT_THAT(DrawnSeamLines(), IsEmpty());
    // Switching off takes away both callbacks of the display, so it hears nothing of the cut made
    // below and must collect the seams afresh when it comes on.
    EXPECT_EQ(scene.NumCallbacks(), callbacks - 2);

    // A map cut while the display was off is drawn as soon as it is on again.
    MapOf(node) = *Grid(2, 1).Detach({0}).Build().M(1);
    node.GetObjectRef()->NotifyDependents(PART_TEXMAP);
    GetKVZellInterface()->SetIsDisplayingSeams(true);
    EXPECT_THAT(DrawnSeamLines(), Contains(onSeam));
}

TEST_F(SeamsDisplay, DrawsTheSeamsOfChannelOneWhateverChannelTheToolWorksOn)
{
    const MeshRecipe cut = Grid(2, 1).Detach({0});
    const MeshRecipe whole = Grid(2, 1);
    const struct
    {
        const MeshRecipe& channel1;
        const MeshRecipe& channel2;
        bool seamDrawn;
    } cases[] = {{cut, whole, true}, {whole, cut, false}};
    settings.mappingChannel = 2;
    const Point3 onSeam(1, 0.5f, 0);
    for (const auto& [channel1, channel2, seamDrawn] : cases) {
        SCOPED_TRACE(seamDrawn ? "cut in channel 1" : "cut in channel 2");
        // The display looks at the first selected node, so the strip of the previous case has to
        // leave the selection before the next is added.
        scene.SelectNodes({});
        MNMesh mesh = channel1.Build();
        mesh.InitMap(2);
        *mesh.M(2) = *channel2.Build().M(1);
        AddSelectedNode(std::make_unique<EditablePoly>(std::move(mesh)), "Strip");
        EXPECT_THAT(DrawnSeamLines(), SizeIs(seamDrawn ? 7 : 6));
        // Matches turns the matcher into a yes or no, so one line covers both the case that has
        // the seam and the case that must not.
        EXPECT_EQ(testing::Matches(Contains(onSeam))(DrawnSeamLines()), seamDrawn);
    }
}

TEST_F(SeamsDisplay, DrawsNoDeadEdge)
{
    INode& node = AddPoly(Grid(1, 1));
    ASSERT_THAT(DrawnSeamLines(), SizeIs(4));
    // The square has four open edges, and the one marked dead drops out once the change of
    // topology is announced.
    MeshOf(node).e[0].SetFlag(MN_DEAD);
    node.GetObjectRef()->NotifyDependents(PART_TOPO);
    EXPECT_THAT(DrawnSeamLines(), SizeIs(3));
}

TEST_F(SeamsDisplay, EveryKindOfNodeEventCollectsTheSeamsAgain)
{
    const ISceneEventManager::Event events[] = {&INodeEventCallback::Added,
                                                &INodeEventCallback::Deleted,
                                                &INodeEventCallback::ModelStructured,
                                                &INodeEventCallback::GeometryChanged,
                                                &INodeEventCallback::TopologyChanged,
                                                &INodeEventCallback::MappingChanged,
                                                &INodeEventCallback::ControllerOtherEvent,
                                                &INodeEventCallback::SelectionChanged,
                                                &INodeEventCallback::SubobjectSelectionChanged};
    INode& node = AddPoly(Grid(2, 1));
    bool cut = false;
    for (const ISceneEventManager::Event event : events) {
        // Behind the display's back, until the event tells of it.
        cut = !cut;
        MapOf(node) = *(cut ? Grid(2, 1).Detach({0}) : Grid(2, 1)).Build().M(1);
        // The count must still be the old one, 6 for a map that has just been cut. If the lines
        // were collected at each drawing, the check after the event would prove nothing about the
        // event.
        ASSERT_THAT(DrawnSeamLines(), SizeIs(cut ? 6 : 7));
        // The map switches between cut and whole on each turn, so every event has a change of its
        // own to bring to light.
        GetISceneEventManager()->Queue(event, node);
        EXPECT_THAT(DrawnSeamLines(), SizeIs(cut ? 7 : 6));
    }
}

// The script leaves the display on, so the host shuts down with it still active and must end with
// status 0 and no error output.
TEST(SeamsDisplayInTheHost, MayStillBeOnWhenTheHostEnds)
{
    const HostResult result = HostProcess().RunScript("KVZellInterface.IsDisplayingSeams = true\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.err, IsEmpty());
}

} // namespace
