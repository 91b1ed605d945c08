#include "support/CommandTest.h"

#include "operations/OperationFrame.h"

namespace {

using enum SubObjectLevel;
using testing::ElementsAre;
using OperationFrame = CommandTest;

/// Runs `scope` on the data that a command collects now.
std::size_t CountShells(ClusterList (*scope)(const ClusterDataList&))
{
    std::size_t count = 0;
    GetKVZellInterface()->RunCommand([&](const ClusterDataList& objects) { count = scope(objects).size(); });
    return count;
}

TEST_F(OperationFrame, AShellIsSelectedThroughTheElementsOfTheCurrentLevel)
{
    // One shell a side: a corner touches three, an edge two.
    INode& box = AddPoly(Box());
    const int edge = EdgeBetween(MeshOf(box), MeshOf(box).f[0].vtx[0], MeshOf(box).f[0].vtx[1]);
    const struct
    {
        SubObjectLevel level;
        std::size_t shells;
    } levels[] = {{Vertex, 3}, {Edge, 2}, {Border, 2}, {Polygon, 1}, {Element, 1}, {Object, 0}};

    Select(box, Vertex, {0});
    Select(box, Edge, {edge});
    Select(box, Polygon, {2});
    for (const auto& [level, shells] : levels) {
        scene.SetSubObjectLevel(level);
        SCOPED_TRACE(static_cast<int>(level));
        EXPECT_EQ(CountShells(CollectSelectedClusters), shells);
    }
}

TEST_F(OperationFrame, AnObjectThatIsNotEditableCountsAsOneOfSeveralButIsNotTouched)
{
    INode& box = AddPoly(Box());
    Select(box, Polygon, {2});
    EXPECT_EQ(CountShells(CollectClustersInScope), 1u);

    AddSelectedNode(std::make_unique<PrimitiveObject>(Box().Build()), "Primitive");
    scene.SetSubObjectLevel(Polygon);
    EXPECT_EQ(CountShells(CollectClustersInScope), 6u) << "every shell of the one editable object";
    EXPECT_EQ(CountShells(CollectAllClusters), 6u);
    GetKVZellInterface()->RunCommand([&](const ClusterDataList& objects) {
        EXPECT_EQ(objects.size(), 2);
        EXPECT_THAT(CollectUsableNodes(objects), ElementsAre(&box));
    });
}

TEST_F(OperationFrame, ACommandOnlyOnObjectsThatAreNotEditableStillMakesItsEntry)
{
    AddSelectedNode(std::make_unique<PrimitiveObject>(Box().Build()), "Primitive");
    Call("ScaleByPercent");
    Call("SelectBySeams");
    EXPECT_THAT(theHold.UndoNames(), ElementsAre("Scale UV Shell", "Edge Select"));
    EXPECT_FALSE(theHold.Holding());
}

} // namespace
