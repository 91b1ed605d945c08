/*
 * Runs edits as commands or inside an open hold and checks that undo, redo and cancel bring back
 * the expected selections, maps and meshes, and that the host is told. RunEdit puts a lambda
 * through the kind of hold that a test names, and tests of cancelling open the hold themselves, as
 * it has to stay open until then. States are copied before and after an edit and compared by
 * value. Others change the mesh behind the history's back, to see what a record does when it no
 * longer fits.
 */
#include "support/CommandTest.h"

#include "operations/OperationFrame.h"

namespace {

using UndoRecords = CommandTest;

// Gives RunTopologyEdit the same signature as RunUVMove and RunSelection, so that RunEdit can pick
// one of the three in a single expression. The restore object is not needed by these edits and is
// dropped.
void RunMapEdit(const ClusterDataList& objects, std::string_view undoName, const std::function<void()>& edit)
{
    RunTopologyEdit(objects, undoName, [&](MapTopoChangedRestoreObject&) { edit(); });
}

void RunEdit(HoldKind kind, const std::function<void()>& edit)
{
    const auto run = kind == HoldKind::UVMove     ? RunUVMove
                     : kind == HoldKind::Topology ? RunMapEdit
                                                  : RunSelection;
    GetKVZellInterface()->RunCommand(run, "Edit", edit);
}

// Leaves element 1 selected in each kind. The tests start from other selections, such as {0, 3},
// so that a record which fails to restore shows up.
void SelectOthers(MNMesh& mesh)
{
    for (const ElementKind kind : allElementKinds)
        SetMeshSelection(mesh, kind, BitsOf(2, {1}));
}

TEST_F(UndoRecords, SelectionsAndTopologyComeBackAtEveryLevel)
{
    for (const int level : {0, 1, 2, 4}) {
        INode& node = AddPoly(Grid(2, 2));
        scene.SelectNodes({&node});
        for (const ElementKind kind : allElementKinds)
            SetMeshSelection(MeshOf(node), kind, BitsOf(4, {0, 3}));
        scene.SetSubObjectLevel(static_cast<SubObjectLevel>(level));

        ExpectUndoable(node, "Edit",
                       [&] { RunEdit(HoldKind::Selection, [&] { SelectOthers(MeshOf(node)); }); });
        // Goes back to the selection {0, 3}; without it SelectOthers would change nothing in the
        // second edit.
        Undo();
        ExpectUndoable(node, "Edit", [&] {
            RunEdit(HoldKind::Topology, [&] {
                // Adds a UV vertex and points a face at it, so undo has to take back both the
                // vertex count and the index.
                MapOf(node).f[0].tv[2] = MapOf(node).NewVert({2, 3, 4});
                SelectOthers(MeshOf(node));
            });
        });
    }
}

TEST_F(UndoRecords, ACancelledHoldWritesTheSelectionBeforeBack)
{
    for (const HoldKind kind : {HoldKind::Selection, HoldKind::Topology}) {
        INode& node = AddPoly(Grid(2, 2));
        for (const ElementKind element : allElementKinds)
            SetMeshSelection(MeshOf(node), element, BitsOf(4, {0, 3}));
        const MeshState before(node);
        BeginSuspendedHold(MakeRecord(kind, {&node}, 1, std::nullopt));
        // The map is changed under a topology record alone, as a selection record is not expected
        // to restore it.
        if (kind == HoldKind::Topology)
            MapOf(node).f[0].tv[2] = MapOf(node).NewVert({2, 3, 4});
        SelectOthers(MeshOf(node));

        theHold.Cancel();
        EXPECT_EQ(MeshState(node), before) << static_cast<int>(kind);
        // A cancelled hold must leave no entry behind.
        EXPECT_THAT(theHold.UndoNames(), testing::IsEmpty());
    }
}

TEST_F(UndoRecords, UndoRedoAndCancelTellTheHostThatTheMapChanged)
{
    const std::pair<HoldKind, const char*> kinds[] = {
        {HoldKind::Selection, "selection"}, {HoldKind::Topology, "topology"}, {HoldKind::UVMove, "move"}};
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(name);
        INode& node = AddPoly(Grid(2, 2));
        scene.SelectNodes({&node});
        RunEdit(kind, [&] { SelectOthers(MeshOf(node)); });
        for (const auto& step : {Undo, Redo}) {
            // A fresh listener for each step keeps what was heard during undo from passing for a
            // notice of the redo.
            const HostListener heard;
            step();
            EXPECT_GT(heard.redraws, 0);
            EXPECT_GT(heard.mapped, 0u);
        }
        if (kind == HoldKind::UVMove)
            continue;
        BeginSuspendedHold(MakeRecord(kind, {&node}, 1, std::nullopt));
        SelectOthers(MeshOf(node));
        // Starts listening after the selection was changed, so that what it hears comes from the
        // cancel and not from the edit.
        const HostListener heard;
        theHold.Cancel();
        scene.DeliverEvents();
        EXPECT_GT(heard.redraws, 0) << "cancelled";
        EXPECT_GT(heard.mapped, 0u) << "cancelled";
    }
}

TEST_F(UndoRecords, APolygonObjectWithoutTheEditingInterfaceStillTellsTheHostOfEveryMapChange)
{
    // Such an object takes no word of a change through that interface; it has to be told directly.
    INode& node = AddSelectedNode(std::make_unique<PolyObject>(Grid(2, 2).Build()), "plain");
    {
        const auto data = CreateUVClusterData(&node, 1);
        data->selection->SetDisplayVertices(BitsOf(data->uvVertexCount, {1}));
        const HostListener heard;
        data->MoveSelectedVertexUVs({0.5f, 0});
        scene.DeliverEvents();
        EXPECT_GT(heard.mapped, 0u) << "drag";
    }
    const std::pair<HoldKind, const char*> kinds[] = {{HoldKind::Topology, "topology"},
                                                      {HoldKind::UVMove, "move"}};
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(name);
        // On the second round x is already 5 after the redo, so the move changes no value; its
        // undo and redo must tell the host even so.
        RunEdit(kind, [&] { MapOf(node).v[0].x = 5; });
        for (const auto& step : {Undo, Redo}) {
            const HostListener heard;
            step();
            EXPECT_GT(heard.mapped, 0u);
        }
    }
}

TEST_F(UndoRecords, UndoAndRedoOfSmoothingTellTheHostTheMeshChangedSinceItWasSaved)
{
    // Detaching face 1 in the map puts a seam between the two faces, which gives the smoothing two
    // shells to tell apart.
    AddPoly(Grid(2, 1).Detach({1}));
    Call("SmoothByUVShells");
    for (const auto& step : {Undo, Redo}) {
        // As a save does: a step that the host does not hear of would then be lost on closing.
        scene.SetSaveRequiredFlag(false);
        const HostListener heard;
        step();
        EXPECT_GT(heard.reshaped, 0u);
        // The flag was cleared just before, so the step itself must have raised it.
        EXPECT_TRUE(scene.IsSaveRequired());
    }
}

TEST_F(UndoRecords, RedoSelectsWhatTheCommandDidNotWhatTheUserSelectedSince)
{
    INode& node = AddPoly(Grid(2, 2));
    RunEdit(HoldKind::Selection, [&] { SelectOthers(MeshOf(node)); });
    // Stands for a selection made outside the history. Undo meets polygon 2 instead of the
    // command's polygon 1, and a record that kept what it met there would make redo select 2.
    Select(node, SubObjectLevel::Polygon, {2});
    Undo();
    Redo();
    EXPECT_THAT(Selected(node, SubObjectLevel::Polygon), testing::ElementsAre(1));
}

TEST_F(UndoRecords, AHistoryOverTwoChannelsIsUndoneAndRedoneExactlyTwiceOver)
{
    INode& node = AddPoly(Grid(4, 4));
    MNMesh& mesh = MeshOf(node);
    // Channel 2 gets the map of another grid of the same size, with faces 5 and 6 detached. The
    // two channels thus differ from the start, and a record applied to the wrong one shows.
    mesh.InitMap(2);
    *mesh.M(2) = *Grid(4, 4).Detach({5, 6}).Build().M(1);
    SelectAll(node, SubObjectLevel::Edge);
    // Each record has to take back its own channel, whichever channel is set when it is undone.
    const std::pair<int, const char*> steps[] = {
        {1, "BreakEdges"},    {2, "StitchEdges"}, {1, "RotateByAngleCW"}, {2, "SmoothByUVShells"},
        {2, "SelectBySeams"}, {2, "BreakEdges"},  {1, "StitchEdges"},
    };
    // Returns copies, with channel 2 added explicitly to what MeshState holds.
    const auto state = [&] { return std::pair(MeshState(node), *mesh.M(2)); };
    // states[0] is the start and states[n] the state after the nth command, so undoing entry n
    // must give states[n - 1] and redoing it states[n].
    std::vector states{state()};
    for (const auto& [channel, command] : steps) {
        settings.mappingChannel = channel;
        Call(command);
        states.push_back(state());
    }
    // One entry for each command; otherwise the numbering of states would not match the undo
    // steps.
    ASSERT_EQ(theHold.UndoNames().size(), std::size(steps));

    // The second pass shows that undo and redo leave the records fit for use again. The channel
    // setting stays at 1 throughout, although four of the entries belong to channel 2.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t entry = std::size(steps); entry > 0; --entry) {
            Undo();
            EXPECT_EQ(state(), states[entry - 1]) << "undo of " << steps[entry - 1].second;
        }
        for (std::size_t entry = 1; entry <= std::size(steps); ++entry) {
            Redo();
            EXPECT_EQ(state(), states[entry]) << "redo of " << steps[entry - 1].second;
        }
    }
}

TEST_F(UndoRecords, AMoveComesBackInAllThreeCoordinatesOnEveryNode)
{
    AddPoly(Grid(1, 1));
    AddSelectedNode(std::make_unique<PrimitiveObject>(Box().Build()), "primitive");
    INode& node = AddPoly(Grid(2, 2));
    // The edit sets z to 0, so a record that kept just two coordinates would fail to bring back
    // the 7.
    MapOf(node).v[4].z = 7;
    ExpectUndoable(node, "Edit", [&] { RunEdit(HoldKind::UVMove, [&] { MapOf(node).v[4] = {1, 2, 0}; }); });
}

TEST_F(UndoRecords, AMapThatChangedOutsideTheHistoryIsLeftAlone)
{
    for (const HoldKind kind : {HoldKind::UVMove, HoldKind::Topology}) {
        INode& resized = AddPoly(Grid(1, 1));
        INode& unmapped = AddPoly(Grid(1, 1));
        // Changes nothing, but still makes an entry whose record covers the maps as they are now.
        RunEdit(kind, [] {});
        // The map grows from 4 UV vertices to 9, so values recorded for the old one no longer fit.
        MeshOf(resized) = Grid(2, 2).Build();
        MeshOf(unmapped).ClearMap(1);

        Undo();
        Redo();
        EXPECT_EQ(MapOf(resized), *Grid(2, 2).Build().M(1));
        EXPECT_EQ(MeshOf(unmapped).M(1), nullptr);
    }

    // Nor is a mesh that a break kept as it split the vertex where two faces meet, once the mesh has other
    // faces or other edges.
    for (const MeshRecipe& since : {Grid(2, 1), Pole(4)}) {
        // Leaves faces 0 and 3, which touch at the middle vertex alone. Face 2 goes first, so that
        // removing it does not shift the number of face 1.
        INode& node = AddPoly(Grid(2, 2).RemoveFace(2).RemoveFace(1));
        scene.SelectNodes({&node});
        Call("BreakEdges");
        // Grid(2, 1) has two faces, as the broken mesh does, but 7 edges against 8. Comparing face
        // counts alone would therefore not keep the old mesh from being written back.
        MeshOf(node) = since.Build();
        Undo();
        EXPECT_EQ(MeshOf(node).FNum(), since.faces.size());
        EXPECT_EQ(MeshOf(node).ENum(), since.Build().ENum());
    }
}

TEST_F(UndoRecords, AnEditThatThrowsLeavesNoHoldOpenAndCanBeUndone)
{
    INode& node = AddPoly(Grid(1, 1));
    // Writes before it throws, so there is a change to undo although the edit never finished.
    const auto halfAnEdit = [&] {
        MapOf(node).v[0].x = 5;
        throw std::bad_alloc();
    };
    // The exception is caught inside the lambda, which lets ExpectUndoable go on to test the entry
    // made for the half-finished edit.
    ExpectUndoable(node, "Edit",
                   [&] { EXPECT_THROW(RunEdit(HoldKind::UVMove, halfAnEdit), std::bad_alloc); });
}

TEST_F(UndoRecords, ACommandDropsAnOpenHoldAndMakesAnEntryThatUndoesItEvenWithNothingSelected)
{
    // With no hold begun, accepting one must do nothing: its name is missing from the entries
    // below.
    GetKVZellInterface()->AcceptUVMoveHold("Never begun");
    GetKVZellInterface()->BeginSelectionHold({});
    RunEdit(HoldKind::UVMove, [] {});
    EXPECT_THAT(theHold.UndoNames(), testing::ElementsAre("Edit"));
    EXPECT_FALSE(theHold.Holding());

    // As a gesture that a command cuts short leaves one: the entry has to hold the command's record.
    INode& node = AddPoly(Grid(1, 1));
    // This record covers selections, while the command changes the map. If the command's edit
    // joined the open hold, undo could not bring x back.
    GetKVZellInterface()->BeginSelectionHold({&node});
    ExpectUndoable(node, "Edit", [&] { RunEdit(HoldKind::UVMove, [&] { MapOf(node).v[0].x = 5; }); });
}

} // namespace
