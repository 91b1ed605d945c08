#include "support/CommandTest.h"
#include "support/ViewTest.h"

#include "sdk/scene/EditablePoly.h"

namespace {

using enum SubObjectLevel;
using testing::ElementsAre;
using testing::IsEmpty;

class SelectionCommandsTest : public CommandTest
{
protected:
    /// Expects `command` to select exactly the edges between these pairs of vertices.
    static void ExpectEdges(INode& node, const std::string& command, const std::string& undoName,
                            const std::vector<std::pair<int, int>>& pairs)
    {
        SCOPED_TRACE(command);
        ExpectUndoable(node, undoName, [&] { Call(command); });
        EXPECT_THAT(Selected(node, Edge),
                    testing::UnorderedElementsAreArray(EdgesBetween(MeshOf(node), pairs)));
    }
};

TEST_F(SelectionCommandsTest, EdgesAreSelectedWhereTheirFacesDiffer)
{
    INode& node = AddPoly(Grid(4, 1).Detach({3}));
    MNMesh& mesh = MeshOf(node);
    for (int face = 0; face < 4; ++face) {
        mesh.f[face].smGroup = face < 1 ? 0b01 : 0b11;
        mesh.f[face].material = face < 2 ? 7 : 8;
    }
    SelectAll(node, Edge);

    ExpectEdges(node, "SelectBySmoothingGroups", "Edge Select", {{1, 6}});
    ExpectEdges(node, "SelectByMaterialIDs", "Edge Select", {{2, 7}});
    ExpectEdges(node, "SelectBySeams", "Edge Select", {{3, 8}});
}

TEST_F(SelectionCommandsTest, SelectByAngleTakesInnerEdgesOfSelectedShellsFromTheThresholdUp)
{
    MeshRecipe bent = Grid(3, 1);
    for (const int vertex : {3, 7})
        bent.points[vertex] += Point3(-1, 0, 1);
    INode& node = AddPoly(bent.Append(Box()));
    Select(node, Polygon, {0});

    const std::pair<float, std::vector<std::pair<int, int>>> cases[] = {
        {0, {{1, 5}, {2, 6}}}, {90, {{2, 6}}}, {90.1f, {}}};
    for (const auto& [degrees, edges] : cases) {
        settings.selectByAngleValue = degrees;
        ExpectEdges(node, "SelectByAngle", "Edge Select", edges);
    }
}

TEST_F(SelectionCommandsTest, LoopsAndRingsGrowFromTheMeshSelection)
{
    INode& node = AddPoly(Grid(3, 2));
    Select(node, Edge, EdgesBetween(MeshOf(node), {{5, 6}}));
    ExpectEdges(node, "SelectEdgeLoops", "Edge Loop Select", {{4, 5}, {5, 6}, {6, 7}});
    Undo();
    ExpectEdges(node, "SelectEdgeRings", "Edge Loop Select", {{1, 2}, {5, 6}, {9, 10}});
}

TEST_F(SelectionCommandsTest, GroupedShellsAreSelectedByTheirID)
{
    INode& node = AddPoly(Grid(2, 1).Append(Grid(2, 1)).Append(Grid(1, 1)));
    scene.SetSaveRequiredFlag(false);
    Call("GroupClusters");
    EXPECT_FALSE(scene.IsSaveRequired());

    for (const auto& [face, id] : {std::pair(1, 5), std::pair(2, 6)}) {
        Select(node, Polygon, {face});
        scene.SetSaveRequiredFlag(false);
        settings.groupID = id;
        Call("GroupClusters");
        EXPECT_TRUE(scene.IsSaveRequired());
    }
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());

    const std::pair<int, std::vector<int>> cases[] = {{5, {0, 1}}, {6, {2, 3}}, {0, {4}}, {9, {}}};
    for (const auto& [id, faces] : cases) {
        settings.groupID = id;
        ExpectUndoable(node, "Face Select", [] { Call("SelectByGroupID"); });
        EXPECT_EQ(Selected(node, Polygon), faces);
    }
}

/// A polygon object that offers only one of the two interfaces through which its faces are selected.
class HalfSelectablePoly final : public PolyObject, private IMeshSelect, private IMeshSelectData
{
public:
    HalfSelectablePoly(MNMesh polygons, Interface_ID only) : PolyObject(std::move(polygons)), offered(only) {}

    BaseInterface* GetInterface(Interface_ID id) override
    {
        if (id != offered)
            return nullptr;
        if (id == I_MESHSELECT)
            return static_cast<IMeshSelect*>(this);
        return static_cast<IMeshSelectData*>(this);
    }

private:
    void LocalDataChanged() override { NotifyDependents(PART_SELECT); }
    void SetFaceSel(const BitArray& faces, IMeshSelect* /*owner*/, TimeValue /*t*/) override
    {
        GetMesh().FaceSelect(faces);
    }

    Interface_ID offered;
};

TEST_F(SelectionCommandsTest, SelectUVShellsSelectsTheFacesOfShellsWithoutAnUndoEntryWhereItCan)
{
    INode& node = AddPoly(Grid(3, 1));
    MapOf(node).f[1].tv.resize(3);
    AddSelectedNode(std::make_unique<PrimitiveObject>(Box().Build()), "Primitive");
    // Neither is told of a selection, nor given one that it could not announce.
    std::vector<INode*> halfSelectable;
    for (const Interface_ID offered : {I_MESHSELECT, I_MESHSELECTDATA})
        halfSelectable.push_back(
            &AddSelectedNode(std::make_unique<HalfSelectablePoly>(Grid(2, 1).Build(), offered), "Half"));
    Select(node, Polygon, {1});

    Call("SelectUVShells");
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(0, 2));
    for (INode* other : halfSelectable)
        EXPECT_THAT(Selected(*other, Polygon), IsEmpty());
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
}

using GroupsInViewTest = ViewTest;

TEST_F(GroupsInViewTest, IDsThatAreNotCountedSelectAsWithTheToolClosed)
{
    // The stored IDs of the first shell are all -1 or 999, which no shell's group can be; the second shell
    // keeps the 0 of faces never grouped.
    INode& node = AddPoly(Grid(2, 1).Append(Grid(1, 1)));
    const auto selectAfterGrouping = [&](int groupedID, int selectedID) {
        Select(node, Polygon, {0});
        settings.groupID = groupedID;
        Call("GroupClusters");
        settings.groupID = selectedID;
        Call("SelectByGroupID");
        return Selected(node, Polygon);
    };
    const std::tuple<int, int, std::vector<int>> cases[] = {
        {-1, -1, {}}, {-1, 0, {0, 1, 2}}, {999, 999, {}}, {999, 0, {0, 1, 2}}};
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        if (open)
            OpenTool();
        for (const auto& [groupedID, selectedID, faces] : cases)
            EXPECT_EQ(selectAfterGrouping(groupedID, selectedID), faces) << groupedID << ", " << selectedID;
    }
}

TEST_F(SelectionCommandsTest, SeamsAreThoseOfTheMappingChannel)
{
    INode& node = AddPoly(Grid(2, 1));
    MeshOf(node).InitMap(2);
    *MeshOf(node).M(2) = *Grid(2, 1).Detach({1}).Build().M(1);
    settings.mappingChannel = 2;
    ExpectEdges(node, "SelectBySeams", "Edge Select", {{1, 4}});
}

TEST_F(SelectionCommandsTest, GroupingTakesTheShellsWithSelectedFacesAtEveryLevel)
{
    INode& node = AddPoly(Grid(1, 1).Append(Grid(1, 1)));
    Select(node, Polygon, {1});
    for (const SubObjectLevel level : {Object, Vertex, Edge}) {
        scene.SetSubObjectLevel(level);
        settings.groupID = static_cast<int>(level) + 1;
        Call("GroupClusters");
        const auto data = CreateUVClusterData(&node, 1);
        EXPECT_EQ(data->shells[0]->GetDominantGroupID(), 0);
        EXPECT_EQ(data->shells[1]->GetDominantGroupID(), settings.groupID);
    }
}

} // namespace
