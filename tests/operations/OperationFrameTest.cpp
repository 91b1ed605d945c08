#include "support/CommandTest.h"
#include "support/UVChecks.h"
#include "support/ViewPicture.h"
#include "support/ViewTest.h"

#include "model/UVTransforms.h"
#include "operations/OperationFrame.h"

#include "sdk/scene/NodeEvents.h"

#include <optional>

namespace {

using namespace std::chrono_literals;
using enum SubObjectLevel;
using testing::ElementsAre;
/// On a desktop, so that the tool can be opened: packing works only in it.
using OperationFrame = ViewTest;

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

/// What each command edits, and what it tells the host.
struct EditingCommand
{
    const char* command;
    /// Break and stitch work on one object only; the others get two.
    std::size_t objects;
    /// How many of them hear that their map, or their selection, changed.
    std::size_t mapped;
    std::size_t selected;
    bool redraws;
    /// With the tool closed, it does nothing at all.
    bool onlyInTool = false;
};
const EditingCommand editingCommands[] = {
    {"SelectBySmoothingGroups", 2, 2, 0, true},
    {"SelectByMaterialIDs", 2, 2, 0, true},
    {"SelectBySeams", 2, 2, 0, true},
    {"SelectByAngle", 2, 2, 0, true},
    {"SelectEdgeLoops", 2, 2, 0, true},
    {"SelectEdgeRings", 2, 2, 0, true},
    {"SelectByGroupID", 2, 2, 0, true},
    {"SelectUVShells", 2, 0, 2, false},
    {"BreakEdges", 1, 1, 0, true},
    {"StitchEdges", 1, 1, 1, true},
    {"AlignShellByEdgeH", 2, 2, 0, true},
    {"AlignShellByEdgeV", 2, 2, 0, true},
    {"RotateByAngleCW", 2, 2, 0, true},
    {"RotateByAngleCCW", 2, 2, 0, true},
    {"ScaleByPercent", 2, 2, 0, true},
    {"SortBySizeH", 2, 2, 0, true},
    {"SortBySizeV", 2, 2, 0, true},
    {"RotateToOptimal", 2, 2, 0, true},
    {"PerformPlanar", 2, 2, 0, true},
    {"PerformStraighten", 2, 2, 0, true},
    {"NormalizeUVShells", 2, 2, 0, true},
    {"PerformARAP", 2, 2, 0, true},
    {"PerformHarmonicCircle", 2, 2, 0, true},
    {"PerformHarmonicSquare", 2, 2, 0, true},
    {"GetTexelDensityValue", 2, 0, 0, false},
    {"GroupClusters", 2, 0, 0, false},
    {"SmoothByUVShells", 2, 2, 0, true},
    {"PackUVShells", 2, 2, 0, true, true},
};

TEST_F(OperationFrame, EachCommandTellsTheHostWhatItChanged)
{
    for (const bool open : {false, true})
        for (const EditingCommand& each : editingCommands) {
            SCOPED_TRACE(testing::Message() << each.command << (open ? " in the tool" : ""));
            CloseTool();
            scene.SelectNodes({});
            for (std::size_t i = 0; i < each.objects; ++i)
                SelectAll(AddPoly(Grid(2, 1)), SubObjectLevel::Polygon);
            if (open)
                OpenTool();
            const HostListener heard;
            Call(each.command);
            const bool acts = open || !each.onlyInTool;
            EXPECT_EQ(heard.mapped, acts ? each.mapped : 0);
            EXPECT_EQ(heard.selected, acts ? each.selected : 0);
            EXPECT_EQ(heard.redraws > 0, acts && each.redraws);
        }
}

TEST_F(OperationFrame, SwitchingTheSeamsDisplayRedrawsTheHostViewportsOnlyOnAChange)
{
    for (const bool on : {true, true, false, false}) {
        const bool change = on != GetKVZellInterface()->GetIsDisplayingSeams();
        const HostListener heard;
        GetKVZellInterface()->SetIsDisplayingSeams(on);
        EXPECT_EQ(GetKVZellInterface()->GetIsDisplayingSeams(), on);
        EXPECT_EQ(heard.redraws > 0, change) << on;
    }
}

/// What a command could change in a mesh that is not the node's own: its map, selections and smoothing.
struct ConvertedState
{
    explicit ConvertedState(const MNMesh& mesh) : map(*mesh.M(1))
    {
        mesh.getEdgesByFlag(edges, MN_SEL);
        mesh.getFacesByFlag(faces, MN_SEL);
        for (const MNFace& face : mesh.f)
            smoothingGroups.push_back(face.smGroup);
    }

    bool operator==(const ConvertedState& other) const
    {
        return map == other.map && edges == other.edges && faces == other.faces &&
               smoothingGroups == other.smoothingGroups;
    }

    friend void PrintTo(const ConvertedState& state, std::ostream* out)
    {
        *out << "map ";
        PrintTo(state.map, out);
        *out << "; " << state.edges.NumberSet() << " edges and " << state.faces.NumberSet()
             << " faces selected; smoothing " << testing::PrintToString(state.smoothingGroups);
    }

    MNMap map;
    BitArray edges;
    BitArray faces;
    std::vector<std::uint32_t> smoothingGroups;
};

TEST_F(OperationFrame, NoCommandTouchesAnObjectThatIsNotEditable)
{
    // Turned, smoothed and all selected, so that every command would change it.
    const MeshRecipe recipe = WithUVs(Grid(3, 2).Detach({1, 2}), UVRotation({}, 0.4f));
    MNMesh mesh = recipe.Build();
    for (int face = 0; face < mesh.FNum(); ++face) {
        mesh.f[face].smGroup = 1u << face;
        mesh.f[face].material = static_cast<std::uint16_t>(face % 2);
    }
    BitArray edges(mesh.ENum()), faces(mesh.FNum());
    edges.SetAll();
    faces.SetAll();
    mesh.EdgeSelect(edges);
    mesh.FaceSelect(faces);

    // A group that no shell has, so that selecting by it would clear the faces.
    settings.groupID = 3;
    for (const bool open : {false, true})
        for (const EditingCommand& each : editingCommands) {
            SCOPED_TRACE(testing::Message() << each.command << (open ? " in the tool" : ""));
            CloseTool();
            scene.SelectNodes({});
            // Break and stitch do nothing to several objects, so they get the one that is not editable alone.
            if (each.objects > 1)
                SelectAll(AddPoly(recipe), SubObjectLevel::Edge);
            INode& primitive = AddSelectedNode(std::make_unique<PrimitiveObject>(mesh), "Primitive");
            scene.SetSubObjectLevel(SubObjectLevel::Edge);
            if (open)
                OpenTool();
            const MNMesh& converted = CreateUVClusterData(&primitive, 1)->polyObject->GetMesh();
            const ConvertedState before(converted);
            Call(each.command);
            EXPECT_EQ(ConvertedState(converted), before);
        }
}

using FrameInViewTest = ViewTest;

TEST_F(FrameInViewTest, TheViewShowsWhatACommandChangedWithoutWaitingForAnythingElse)
{
    const struct
    {
        const char* command;
        SubObjectLevel level;
        /// Empty for all.
        std::optional<std::vector<int>> selected;
        Point2 probe;
        int reach;
        Rgb before;
        Rgb after;
    } cases[] = {
        // Each shell shrinks towards its own centre, which leaves the outer half of the faces empty.
        {"ScaleByPercent", Polygon, {}, inFace, 0, Over(faceColour, {selectedFace}), backgroundColour},
        // Each shell draws its side of a selected seam.
        {"SelectBySeams", Edge, std::vector<int>{}, onSeam, 1, seamColour,
         Over(seamColour, {selectedLine, selectedLine})},
        {"BreakEdges", Edge, std::vector<int>{EdgeBetween(PictureSample().Build(), 1, 4)}, onInnerEdge, 1,
         Over(innerEdgeColour, {selectedLine}), Over(seamColour, {selectedLine, selectedLine})},
        {"SelectUVShells", Polygon, std::vector<int>{0}, inFace, 0, faceColour,
         Over(faceColour, {selectedFace})},
        // The ring of the inner edge between the lower two faces runs out to their left border.
        {"SelectEdgeRings",
         Edge,
         std::vector<int>{EdgeBetween(PictureSample().Build(), 1, 4)},
         {-0.85f, -0.65f},
         1,
         Over(faceColour, {edgeLine}),
         Over(faceColour, {edgeLine, selectedLine})},
    };
    settings.scale = {50, 50};
    // Its gizmo stays clear of the places looked at.
    scene.SetTool(host::Tool::Move);
    for (const auto& [command, level, selected, probe, reach, before, after] : cases) {
        SCOPED_TRACE(command);
        CloseTool();
        scene.SelectNodes({});
        INode& node = AddPoly(PictureSample());
        Select(node, level, selected.value_or(std::vector<int>{}));
        if (!selected)
            SelectAll(node, level);
        OpenToolShowingTheGrid();
        ASSERT_TRUE(Shows(probe, before, reach));

        Call(command);
        EXPECT_TRUE(Shows(probe, after, reach));
    }
}

TEST_F(FrameInViewTest, TheViewShowsAnotherMappingChannelAsSoonAsItIsChosen)
{
    INode& node = AddPoly(PictureSample());
    // The same shells, out of sight.
    MeshOf(node).InitMap(2);
    *MeshOf(node).M(2) = *WithUVs(PictureSample(), [](Point2 uv) { return uv + Point2(5, 5); }).Build().M(1);
    settings.scale = {50, 50};
    OpenToolShowingTheGrid();
    ASSERT_TRUE(Shows(inFace, faceColour));

    GetKVZellInterface()->SetMappingChannel(2);
    EXPECT_TRUE(Shows(inFace, backgroundColour));
}

} // namespace
