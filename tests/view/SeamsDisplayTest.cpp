#include "support/CommandTest.h"
#include "support/HostProcess.h"

#include "sdk/scene/EditablePoly.h"

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

/// Keeps the midpoint of each line.
class RecordingWindow final : public GraphicsWindow
{
public:
    void polyline(std::span<const Point3> points) override
    {
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(getLineColor(), Point3(1, 0.5f, 0));
        EXPECT_EQ(getRndLimits(), GW_OVERLAY);
        midpoints.push_back((points[0] + points[1]) / 2);
    }

    std::vector<Point3> midpoints;
};

class SeamsDisplay : public CommandTest
{
protected:
    SeamsDisplay() { GetKVZellInterface()->SetIsDisplayingSeams(true); }

    std::vector<Point3> DrawnLines()
    {
        scene.DeliverEvents();
        RecordingWindow window;
        window.setRndLimits(3);
        window.setLineColor({0, 0, 1});
        scene.RunRedrawCallbacks(window);
        EXPECT_EQ(window.getRndLimits(), 3u);
        EXPECT_EQ(window.getLineColor(), Point3(0, 0, 1));
        return window.midpoints;
    }
};

TEST_F(SeamsDisplay, DrawsTheSeamsAndOpenEdgesOfTheFirstSelectedNodeInWorldSpace)
{
    EXPECT_THAT(DrawnLines(), IsEmpty());

    // Three quads in a row have eight open edges and two inner ones, of which the first is cut.
    INode& strip = scene.AddNode(
        std::make_shared<INode>("Strip", std::make_unique<EditablePoly>(Grid(3, 1).Detach({0}).Build()),
                                Matrix3{.origin = {0, 0, 5}}));
    INode& box = AddPoly(Box());
    INode& light = AddSelectedNode(std::make_unique<Object>(), "Light");
    settings.mappingChannel = 2;

    scene.SelectNodes({&strip, &box});
    EXPECT_THAT(DrawnLines(), testing::AllOf(SizeIs(9), Contains(Point3(1, 0.5f, 5))));
    scene.SelectNodes({&box});
    EXPECT_THAT(DrawnLines(), SizeIs(12));
    scene.SelectNodes({&light, &box});
    EXPECT_THAT(DrawnLines(), IsEmpty());
}

TEST_F(SeamsDisplay, FollowsTheEdgeSelectionAndTheMapUntilItIsSwitchedOff)
{
    INode& node = AddPoly(Grid(2, 1).Detach({0}));
    const Point3 onSeam(1, 0.5f, 0);
    Select(node, SubObjectLevel::Edge, {EdgeBetween(MeshOf(node), 1, 4)});
    EXPECT_THAT(DrawnLines(), Not(Contains(onSeam)));
    Select(node, SubObjectLevel::Edge, {});
    EXPECT_THAT(DrawnLines(), Contains(onSeam));

    MapOf(node) = *Grid(2, 1).Build().M(1);
    node.GetObjectRef()->NotifyDependents(PART_TEXMAP);
    EXPECT_THAT(DrawnLines(), SizeIs(6));

    const int callbacks = scene.NumCallbacks();
    GetKVZellInterface()->SetIsDisplayingSeams(false);
    EXPECT_THAT(DrawnLines(), IsEmpty());
    EXPECT_EQ(scene.NumCallbacks(), callbacks - 2);
}

TEST(SeamsDisplayInTheHost, MayStillBeOnWhenTheHostEnds)
{
    const HostResult result = HostProcess().RunScript("KVZellInterface.IsDisplayingSeams = true\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.err, IsEmpty());
}

} // namespace
