/*
 * Checks which edges or faces each selection command picks, and whether it makes an undo entry.
 * The tests build small grids whose vertex numbers can be worked out by hand, seed a selection,
 * call a command by name and compare the elements selected afterwards. Edges are given as pairs of
 * vertices and looked up in the mesh, so that the expectations do not depend on edge numbering.
 * Grouping is tested together with selection by group ID, since the IDs stored by one command are
 * what the other reads.
 */
#include "support/CommandTest.h"
#include "support/ViewTest.h"

#include "sdk/scene/EditablePoly.h"

#include <numbers>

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
        // The selection is read after this check has finished, so the check has to leave the
        // command's result in place.
        ExpectUndoable(node, undoName, [&] { Call(command); });
        EXPECT_THAT(Selected(node, Edge),
                    testing::UnorderedElementsAreArray(EdgesBetween(MeshOf(node), pairs)));
    }
};

TEST_F(SelectionCommandsTest, EdgesAreSelectedWhereTheirFacesDiffer)
{
    // The vertices run 0 to 4 in one row and 5 to 9 in the next, so the edge between faces 0 and 1
    // is 1-6, the next 2-7 and the last 3-8. Each command below has its difference at another of
    // these edges.
    INode& node = AddPoly(Grid(4, 1).Detach({3}));
    MNMesh& mesh = MeshOf(node);
    for (int face = 0; face < 4; ++face) {
        // Faces 0 and 1 share the lowest bit but differ as a whole. Edge 1-6 is still expected, so
        // the groups are compared for equality and not for a common bit.
        mesh.f[face].smGroup = face < 1 ? 0b01 : 0b11;
        mesh.f[face].material = face < 2 ? 7 : 8;
    }
    // Starts with every edge selected, so a command that added to the selection instead of
    // replacing it would fail.
    SelectAll(node, Edge);

    ExpectEdges(node, "SelectBySmoothingGroups", "Edge Select", {{1, 6}});
    ExpectEdges(node, "SelectByMaterialIDs", "Edge Select", {{2, 7}});
    ExpectEdges(node, "SelectBySeams", "Edge Select", {{3, 8}});
}

TEST_F(SelectionCommandsTest, SelectByAngleTakesInnerEdgesOfSelectedShellsFromTheThresholdUp)
{
    // Moving vertices 3 and 7 from x = 3 to x = 2 and up by 1 stands the last quad upright. Edge
    // 2-6 then bends by 90 degrees while 1-5 stays flat at 0.
    MeshRecipe bent = Grid(3, 1);
    for (const int vertex : {3, 7})
        bent.points[vertex] += Point3(-1, 0, 1);
    INode& node = AddPoly(bent.Append(Box()));
    // One face stands for its whole shell: edge 2-6 is expected although it does not touch face 0.
    // The box has no selected face, so none of its edges may appear.
    Select(node, Polygon, {0});

    // An angle equal to the threshold counts, hence 2-6 at 90 but nothing at 90.1. The outer edges
    // stay out even at 0.
    const std::pair<float, std::vector<std::pair<int, int>>> cases[] = {
        {0, {{1, 5}, {2, 6}}}, {90, {{2, 6}}}, {90.1f, {}}};
    for (const auto& [degrees, edges] : cases) {
        settings.selectByAngleValue = degrees;
        ExpectEdges(node, "SelectByAngle", "Edge Select", edges);
    }
}

TEST_F(SelectionCommandsTest, LoopsAndRingsGrowFromTheMeshSelection)
{
    // Four vertices a row: edge 5-6 lies in the middle row. Its loop runs along that row from 4 to
    // 7, and its ring crosses to the parallel edges 1-2 and 9-10.
    INode& node = AddPoly(Grid(3, 2));
    Select(node, Edge, EdgesBetween(MeshOf(node), {{5, 6}}));
    ExpectEdges(node, "SelectEdgeLoops", "Edge Loop Select", {{4, 5}, {5, 6}, {6, 7}});
    // Brings back the single seed edge; otherwise the rings would grow from the three edges of the
    // loop.
    Undo();
    ExpectEdges(node, "SelectEdgeRings", "Edge Loop Select", {{1, 2}, {5, 6}, {9, 10}});
}

/// A strip of three unit quads whose middle quad is replaced by `middle`, with corners 8 on at `added`.
MeshRecipe StripThrough(const std::vector<std::vector<int>>& middle, const std::vector<Point3>& added = {})
{
    MeshRecipe strip = Grid(3, 1);
    for (const Point3 point : added) {
        // The strip has vertices 0 to 7, so the first added point becomes 8. Point and UV are
        // pushed together because the faces index both lists with the same numbers.
        strip.points.push_back(point);
        strip.uvs.push_back(point / 3);
    }
    strip.faces.erase(strip.faces.begin() + 1);
    strip.faces.insert(strip.faces.begin() + 1, middle.begin(), middle.end());
    // Copied after the middle has been replaced, so that map and mesh have the same faces and the
    // strip has no seam.
    strip.uvFaces = strip.faces;
    return strip;
}

/// `quads` quads round the inner vertex 0, each between two spokes.
MeshRecipe QuadFan(int quads)
{
    MeshRecipe fan;
    fan.points.emplace_back(0, 0, 0);
    // Odd vertices end the spokes and even ones are the outer corners. With four quads the first
    // face is 0, 1, 2, 3 and the last is 0, 7, 8, 1, where the remainder wraps 9 back to 1. Spoke
    // 0-1 then lies straight opposite 0-5.
    for (int i = 0; i < 2 * quads; ++i) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(quads);
        fan.points.emplace_back(std::cos(angle), std::sin(angle), 0);
        if (i % 2 == 0)
            fan.faces.push_back({0, i + 1, i + 2, (i + 2) % (2 * quads) + 1});
    }
    // Maps the circle of radius 1 into the unit square: x = -1 becomes 0 and x = 1 becomes 1.
    for (const Point3& point : fan.points)
        fan.uvs.emplace_back(0.5f + point.x / 2, 0.5f + point.y / 2, 0);
    fan.uvFaces = fan.faces;
    return fan;
}

TEST_F(SelectionCommandsTest, LoopsAndRingsStopWhereTheMeshStopsBeingAGrid)
{
    using Pairs = std::vector<std::pair<int, int>>;
    struct Case
    {
        const char* command;
        const char* mesh;
        MeshRecipe recipe;
        // The one edge selected before the command runs, as a pair of vertices.
        std::pair<int, int> seed;
        Pairs edges;
    };
    const Point3 top(1.5f, 1.3f, 0), bottom(1.5f, -0.3f, 0);
    const MeshRecipe quad = StripThrough({{1, 2, 6, 5}});
    const MeshRecipe triangles = StripThrough({{1, 2, 6}, {1, 6, 5}});
    const MeshRecipe pentagon = StripThrough({{1, 2, 6, 8, 5}}, {top});
    // The order of the added points sets their numbers: bottom is 8 and top is 9. Edge 2-6 is
    // straight opposite 1-5 here too, yet the ring must stop, so an even number of sides is not
    // enough to carry it across.
    const MeshRecipe hexagon = StripThrough({{1, 8, 2, 6, 9, 5}}, {bottom, top});
    // The ring over the whole strip, and the halves that remain when it cannot cross the middle
    // face.
    const Pairs whole = {{0, 4}, {1, 5}, {2, 6}, {3, 7}}, left = {{0, 4}, {1, 5}}, right = {{2, 6}, {3, 7}};
    // Seeded on either side of the middle face, the ring meets it once as the face of the seed's UV edge
    // and once as the face across.
    const Case cases[] = {
        {"SelectEdgeRings", "quad", quad, {1, 5}, whole},
        {"SelectEdgeRings", "quad", quad, {2, 6}, whole},
        {"SelectEdgeRings", "triangles", triangles, {1, 5}, left},
        {"SelectEdgeRings", "triangles", triangles, {2, 6}, right},
        {"SelectEdgeRings", "pentagon", pentagon, {1, 5}, left},
        {"SelectEdgeRings", "pentagon", pentagon, {2, 6}, right},
        {"SelectEdgeRings", "hexagon", hexagon, {1, 5}, left},
        {"SelectEdgeRings", "hexagon", hexagon, {2, 6}, right},
        // Through a vertex of four quads the loop runs straight on; at a pole of five it stops.
        {"SelectEdgeLoops", "four quads", QuadFan(4), {0, 1}, {{0, 1}, {0, 5}}},
        {"SelectEdgeLoops", "pole of five quads", QuadFan(5), {0, 1}, {{0, 1}}},
        {"SelectEdgeLoops", "pole of five triangles", Pole(5), {0, 1}, {{0, 1}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message()
                     << each.mesh << " from " << each.seed.first << "-" << each.seed.second);
        // Leaves the meshes of earlier cases out of the command.
        scene.SelectNodes({});
        INode& node = AddPoly(each.recipe);
        Select(node, Edge, EdgesBetween(MeshOf(node), {each.seed}));
        ExpectEdges(node, each.command, "Edge Loop Select", each.edges);
    }
}

TEST_F(SelectionCommandsTest, GroupedShellsAreSelectedByTheirID)
{
    // Faces 0 and 1 form the first shell, 2 and 3 the second, and 4 the third.
    INode& node = AddPoly(Grid(2, 1).Append(Grid(2, 1)).Append(Grid(1, 1)));
    scene.SetSaveRequiredFlag(false);
    // No face is selected yet, so there is nothing to group and the scene must not be marked as
    // changed.
    Call("GroupClusters");
    EXPECT_FALSE(scene.IsSaveRequired());

    // Selecting face 1 gives ID 5 to its whole shell, so face 0 gets it too; face 2 does the same
    // for face 3.
    for (const auto& [face, id] : {std::pair(1, 5), std::pair(2, 6)}) {
        Select(node, Polygon, {face});
        scene.SetSaveRequiredFlag(false);
        settings.groupID = id;
        Call("GroupClusters");
        EXPECT_TRUE(scene.IsSaveRequired());
    }
    // Grouping marks the scene for saving but makes no undo entry. This has to be checked here,
    // before the selections below add theirs.
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());

    // ID 0 finds the shell that was never grouped. ID 9 belongs to no shell, and must clear the
    // selection left by the case before it.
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
        // Answers null for the interface held back, as an object without it would.
        if (id != offered)
            return nullptr;
        // The bases are private, so the conversion has to be made inside the class; each cast
        // picks the base that belongs to the requested ID.
        if (id == I_MESHSELECT)
            return static_cast<IMeshSelect*>(this);
        return static_cast<IMeshSelectData*>(this);
    }

private:
    // Announcing a change and storing the faces are separate calls on separate interfaces.
    // SetFaceSel changes the mesh without telling anyone, so a caller needs both to select faces
    // visibly.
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
    // Face 1 now has three corners in the map and four in the mesh. It is the face selected below,
    // yet the command must drop it and select 0 and 2.
    MapOf(node).f[1].tv.resize(3);
    AddSelectedNode(std::make_unique<PrimitiveObject>(Box().Build()), "Primitive");
    // Neither is told of a selection, nor given one that it could not announce.
    std::vector<INode*> halfSelectable;
    // One object offers the announcing interface alone, the other the storing one alone.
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
        // Narrows the selection to the first shell again, as the case before may have left all
        // three faces selected and the grouping would then reach the second shell too.
        Select(node, Polygon, {0});
        settings.groupID = groupedID;
        Call("GroupClusters");
        settings.groupID = selectedID;
        Call("SelectByGroupID");
        return Selected(node, Polygon);
    };
    // With -1 or 999 stored in the first shell, asking for that same number finds nothing. Asking
    // for 0 finds faces 0 and 1 as well as face 2, so a shell with such IDs counts as ungrouped.
    const std::tuple<int, int, std::vector<int>> cases[] = {
        {-1, -1, {}}, {-1, 0, {0, 1, 2}}, {999, 999, {}}, {999, 0, {0, 1, 2}}};
    // Both passes use the same object and expect the same results. The tool is opened for the
    // second pass, after the closed one is done.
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
    // Channel 2 gets a map with a seam at edge 1-4, while channel 1 keeps its joined faces. A
    // command that read channel 1 would select nothing.
    MeshOf(node).InitMap(2);
    *MeshOf(node).M(2) = *Grid(2, 1).Detach({1}).Build().M(1);
    settings.mappingChannel = 2;
    ExpectEdges(node, "SelectBySeams", "Edge Select", {{1, 4}});
}

TEST_F(SelectionCommandsTest, GroupingTakesTheShellsWithSelectedFacesAtEveryLevel)
{
    INode& node = AddPoly(Grid(1, 1).Append(Grid(1, 1)));
    Select(node, Polygon, {1});
    // The polygon selection is made once and stays as it is while the current level changes, so
    // each round shows that grouping goes by the faces and not by the level.
    for (const SubObjectLevel level : {Object, Vertex, Edge}) {
        scene.SetSubObjectLevel(level);
        // The ID differs from round to round, so one left from an earlier round cannot pass for
        // this one. Adding 1 keeps it off 0, the ID expected of the shell not grouped.
        settings.groupID = static_cast<int>(level) + 1;
        Call("GroupClusters");
        // Collected after the command, so that the IDs are read back from the object.
        const auto data = CreateUVClusterData(&node, 1);
        EXPECT_EQ(data->shells[0]->GetDominantGroupID(), 0);
        EXPECT_EQ(data->shells[1]->GetDominantGroupID(), settings.groupID);
    }
}

} // namespace
