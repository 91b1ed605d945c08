/*
 * Exercises the commands that cut and weld UV seams, the snapping of shells onto a seam, and the
 * clean-up that repairs damaged maps and meshes. Most tests build a mesh from a recipe, select
 * edges or faces, run a command and then look at the shell count, the seams and the UV at each
 * face corner. Comparing corners rather than map vertices lets a test see that the picture is
 * unchanged although vertices were added or renumbered. The clean-up tests must queue an answer or
 * a dialog handler before the call, because the command asks a question first. Later fixtures
 * repeat the checks with the tool's view open.
 */
#include "support/CommandTest.h"
#include "support/UVChecks.h"
#include "support/ViewHand.h"
#include "support/ViewPicture.h"
#include "support/ViewTest.h"

#include "model/UVClusterSelectionData.h"
#include "model/UVTransforms.h"
#include "model/VertexFans.h"
#include "operations/SeamSnapping.h"

#include "sdk/desktop/Dialogs.h"
#include "sdk/scene/EditablePoly.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

using enum SubObjectLevel;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

// Break and Stitch go through ExpectUndoable and leave the edited mesh in place, so a test can
// look at the result or follow one with the other.
class TopologyCommandsTest : public CommandTest
{
protected:
    static void Break(INode& node)
    {
        ExpectUndoable(node, "Edge Break", [] { Call("BreakEdges"); });
    }

    static void Stitch(INode& node)
    {
        ExpectUndoable(node, "Edge Stitch", [] { Call("StitchEdges"); });
    }

    // The answer is queued before the call, because the command asks its question while it runs
    // and changes nothing if the answer is no.
    static void CleanUp(bool answer)
    {
        host::AnswerNextDialog(answer);
        Call("PerformCleanUp");
    }

    // Reads mapping channel 1 whatever the settings say, so tests on another channel have to look
    // at that map themselves.
    static std::vector<int> Seams(INode& node) { return IndicesOf(MappedMesh(MeshOf(node), 1).seams); }
};

// Vertices of a grid are numbered row by row, so in Grid(2, 3) the vertices 1, 4, 7 and 10 form
// the middle line from border to border, and cutting it gives two shells. The slit in Grid(4, 2)
// ends at inner vertices 6 and 8, so its faces stay connected round the ends and one shell
// remains.
TEST_F(TopologyCommandsTest, BreakCutsAlongTheSelectedEdgesAndStitchClosesThemAgain)
{
    struct Case
    {
        const char* name;
        MeshRecipe mesh;
        std::vector<std::pair<int, int>> edges;
        int shells;
    };
    const Case cases[] = {
        {"border to border", Grid(2, 3), {{1, 4}, {4, 7}, {7, 10}}, 2},
        {"slit", Grid(4, 2), {{6, 7}, {7, 8}}, 1},
        {"cross", Grid(2, 2), {{1, 4}, {3, 4}, {4, 5}, {4, 7}}, 4},
        {"loop through a seam", CutTube(3, 2), {{3, 4}, {4, 5}, {5, 3}}, 2},
    };
    for (const auto& [name, mesh, edges, shells] : cases) {
        SCOPED_TRACE(name);
        scene.SelectNodes({});
        INode& node = AddPoly(mesh);
        // Taken per face corner, so it can still be compared after the cut has given the two sides
        // map vertices of their own.
        const std::vector<UVVert> picture = CornerUVs(MapOf(node));
        const std::vector<int> oldSeams = Seams(node);
        std::vector<int> chosen = EdgesBetween(MeshOf(node), edges);
        Select(node, Edge, chosen);

        Break(node);
        EXPECT_EQ(CountShells(node), shells);
        // The tube already has a seam before the cut, so the expected seams are the chosen edges
        // together with the old ones, in any order.
        chosen.insert(chosen.end(), oldSeams.begin(), oldSeams.end());
        EXPECT_THAT(Seams(node), UnorderedElementsAreArray(chosen));
        EXPECT_EQ(CornerUVs(MapOf(node)), picture);

        // The cut edges are still selected, and the tube's old seam is not among them. Stitch must
        // therefore close just the new cut and give back the old list of seams.
        Stitch(node);
        EXPECT_EQ(CountShells(node), 1);
        EXPECT_EQ(Seams(node), oldSeams);
        EXPECT_EQ(CornerUVs(MapOf(node)), picture);
    }
}

/// A box whose six sides share their map vertices: one shell with no border.
MeshRecipe ClosedShell()
{
    MeshRecipe box = Box();
    box.uvs.clear();
    // The share of z slants the projection, so points that differ only in depth get different UVs:
    // (1, 1, 0) goes to (1, 1) and (1, 1, 1) to (1.3, 1.2).
    for (const Point3& point : box.points)
        box.uvs.emplace_back(point.x + 0.3f * point.z, point.y + 0.2f * point.z, 0);
    // One map vertex for each mesh vertex means that the two faces at an edge agree on both ends,
    // which leaves no seam.
    box.uvFaces = box.faces;
    return box;
}

/// A walk of up to `length` edges that are neither open nor seams, none twice.
std::vector<int> InnerChain(const MNMesh& mesh, std::mt19937& random, int length)
{
    const BitArray seams = MappedMesh(mesh, 1).seams;
    std::vector<int> chain;
    int vertex = mesh.e[random() % mesh.ENum()].v1;
    for (; length > 0; --length) {
        std::vector<int> next;
        for (const int edge : mesh.vedg[vertex])
            if (!mesh.e[edge].IsOpen() && !seams[edge] && std::ranges::find(chain, edge) == chain.end())
                next.push_back(edge);
        // At a dead end the walk stops early, so the chain may be shorter than asked for, or empty
        // if no usable edge leaves the first vertex.
        if (next.empty())
            break;
        chain.push_back(next[random() % next.size()]);
        vertex = mesh.e[chain.back()].OtherVert(vertex);
    }
    return chain;
}

// Checks a round trip instead of fixed results: whatever a chain cuts apart, stitching the same
// edges must give back the shell count and the UV at each corner. The seed is fixed, so a failure
// can be repeated, and the trace names the mesh by its position in the list.
TEST_F(TopologyCommandsTest, BreakingAChainAndStitchingItRestoresTheShellsOnAnyMesh)
{
    std::mt19937 random(3);
    std::vector<MeshRecipe> meshes = {ClosedShell()};
    for (const NamedMesh& mesh : SmallMeshes())
        meshes.push_back(mesh.recipe);
    // The size argument runs from 8 to 23 and then starts again, so the forty meshes cover each
    // size at least twice.
    for (int i = 0; i < 40; ++i)
        meshes.push_back(HostileMesh(random, 8 + i % 16));

    int splitVertices = 0;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "mesh " << i);
        scene.SelectNodes({});
        INode& node = AddPoly(meshes[i]);
        const int vertices = MeshOf(node).VNum();
        const std::vector<int> chain = InnerChain(MeshOf(node), random, 6);
        const int shells = CountShells(node);
        const std::vector<UVVert> picture = CornerUVs(MapOf(node));

        Select(node, Edge, chain);
        Break(node);
        // A chain that ends inside a shell only slits it, so the number of shells may stay the
        // same and must merely not fall.
        EXPECT_GE(CountShells(node), shells);
        // The edge numbers from before the cut are used again, which relies on Break keeping the
        // numbers of these edges even where it splits vertices.
        Select(node, Edge, chain);
        Stitch(node);
        EXPECT_EQ(CountShells(node), shells);
        EXPECT_EQ(CornerUVs(MapOf(node)), picture);
        // Adds up the vertices gained over all meshes. The check after the loop fails if none was
        // split, as the round trip would then have left that case untried.
        splitVertices += MeshOf(node).VNum() - vertices;
    }
    EXPECT_GT(splitVertices, 0) << "no mesh had a vertex that the commands split first";
}

TEST_F(TopologyCommandsTest, TheLevelDecidesWhatBreakCuts)
{
    INode& node = AddPoly(Grid(3, 1));
    // The edge, face and vertex selections are held side by side. With every vertex selected the
    // first Break must leave the mesh as it is, although an edge and two faces are selected as
    // well.
    Select(node, Edge, EdgesBetween(MeshOf(node), {{1, 5}}));
    Select(node, Polygon, {0, 1});
    SelectAll(node, Vertex);
    const MeshState before(node);
    Break(node);
    EXPECT_EQ(MeshState(node), before);

    scene.SetSubObjectLevel(Polygon);
    Break(node);
    // At the polygon level the cut follows the border of the selected faces. Faces 0 and 1 meet
    // face 2 at edge 2-6, so that edge is cut, and not 1-5, which lies between the two and is the
    // selected edge.
    EXPECT_EQ(Seams(node), EdgesBetween(MeshOf(node), {{2, 6}}));
    // The edge selection is replaced by the new cut, so 1-5 is no longer in it.
    EXPECT_EQ(Selected(node, Edge), Seams(node));
}

/// Two rows of three quads, shells of their own that touch at vertex 5, in one map vertex.
MeshRecipe TouchingRows()
{
    MeshRecipe mesh = Grid(3, 2).Detach({3, 4, 5});
    // Corner 1 of face 3 and corner 0 of face 4 both lie at mesh vertex 5. Giving them the lower
    // row's map vertex joins the rows at that point only; edges 4-5 and 5-6 still differ at their
    // other ends and remain seams.
    mesh.uvFaces[3][1] = mesh.uvFaces[4][0] = 5;
    return mesh;
}

TEST_F(TopologyCommandsTest, BreakKeepsShellsJoinedWhereTheyTouchAwayFromTheCut)
{
    INode& node = AddPoly(TouchingRows());
    Select(node, Edge, EdgesBetween(MeshOf(node), {{2, 6}}));
    Break(node);

    const MNMap& map = MapOf(node);
    // Corner 2 of face 0 and the two corners of the upper row all sit at mesh vertex 5. They must
    // keep the number 5, as the cut along 2-6 does not reach that vertex.
    EXPECT_EQ(map.f[0].tv[2], 5);
    EXPECT_EQ(map.f[3].tv[1], 5);
    EXPECT_EQ(map.f[4].tv[0], 5);
    EXPECT_NE(map.f[1].tv[2], map.f[2].tv[3]) << "the cut ends at vertex 6";
}

TEST_F(TopologyCommandsTest, StitchWeldsAtTheMeanAndDeselectsOpenEdges)
{
    const MeshRecipe apart = Grid(2, 1).Detach({1}, {0.5f, 0.25f});
    // The far side of the seam drawn together into one map vertex, which both of its ends share.
    MeshRecipe pinched = apart;
    // Corners 0 and 3 of face 1 are the ends of its side of edge 1-4, so that side now has no
    // length in UV space.
    pinched.uvFaces[1][3] = pinched.uvFaces[1][0];
    const struct
    {
        const char* name;
        const MeshRecipe& mesh;
        // The near side runs from (0.5, 0) to (0.5, 0.5) and the far one starts at (1, 0.25),
        // which gives a mean of (0.75, 0.125). When pinched, the far end is at (1, 0.25) too, so
        // the second mean is (0.75, 0.375) instead of (0.75, 0.625).
        UVVert atEnds[2];
    } cases[] = {{"apart", apart, {{0.75f, 0.125f, 0}, {0.75f, 0.625f, 0}}},
                 {"one side at a point", pinched, {{0.75f, 0.125f, 0}, {0.75f, 0.375f, 0}}}};
    for (const auto& [name, mesh, atEnds] : cases) {
        SCOPED_TRACE(name);
        scene.SelectNodes({});
        INode& node = AddPoly(mesh);
        // This takes in the open edges, which have no second side to weld; afterwards only the
        // stitched edge 1-4 may be selected.
        SelectAll(node, Edge);
        Stitch(node);

        const MNMap& map = MapOf(node);
        EXPECT_EQ(CountShells(node), 1);
        EXPECT_EQ(map.v[map.f[0].tv[1]], atEnds[0]);
        EXPECT_EQ(map.v[map.f[0].tv[2]], atEnds[1]);
        EXPECT_EQ(Selected(node, Edge), EdgesBetween(MeshOf(node), {{1, 4}}));
    }
}

TEST_F(TopologyCommandsTest, BreakAndStitchWorkOnTheSeamsOfTheMappingChannel)
{
    // The edge between the two quads is a seam of one channel and not of the other.
    const MeshRecipe whole = Grid(2, 1);
    const MeshRecipe apart = Grid(2, 1).Detach({1});
    struct Case
    {
        const char* command;
        const MeshRecipe& first;
        const MeshRecipe& second;
        std::size_t shells;
    };
    // Each command gets a channel 1 on which its work is already done. If it read the seams there
    // it would find nothing to do, and the shell count of channel 2 would stay as it was.
    const Case cases[] = {{"BreakEdges", apart, whole, 2}, {"StitchEdges", whole, apart, 1}};
    settings.mappingChannel = 2;
    for (const auto& [command, first, second, shells] : cases) {
        SCOPED_TRACE(command);
        scene.SelectNodes({});
        INode& node = AddPoly(first);
        // Channel 2 must exist before a map can be assigned to it. The other recipe has the same
        // faces, so its channel 1 fits this mesh.
        MeshOf(node).InitMap(2);
        *MeshOf(node).M(2) = *second.Build().M(1);
        const MNMap before = MapOf(node);
        const MNMap secondBefore = *MeshOf(node).M(2);
        Select(node, Edge, EdgesBetween(MeshOf(node), {{1, 4}}));

        Call(command);
        EXPECT_EQ(CreateUVClusterData(&node, 2)->shells.size(), shells);
        // The edit has to stay within the channel in the settings, and the undo after it has to
        // restore that channel.
        EXPECT_EQ(MapOf(node), before);
        Undo();
        EXPECT_EQ(*MeshOf(node).M(2), secondBefore);
    }
}

TEST_F(TopologyCommandsTest, SnappingPutsTheFarShellOnTheSelectedSide)
{
    // A column, and an island, whose seam is a closed loop that has no direction.
    for (const std::vector<int>& faces : {std::vector{2, 5, 8}, std::vector{4}}) {
        const MeshRecipe whole = Grid(3, 3);
        MeshRecipe apart = MeshRecipe(whole).Detach(faces);
        // Detach puts the copied map vertices after the original ones, so the loop reaches the
        // detached shell alone. It is turned by 2 radians about (2, 1) and grown by 1.7, so
        // snapping has to recover a turn, a scale and a shift together.
        for (std::size_t i = whole.uvs.size(); i < apart.uvs.size(); ++i)
            apart.uvs[i].SetXY(UVRotation({2, 1}, 2)(apart.uvs[i].XY()) * 1.7f);
        INode& node = AddPoly(apart);
        const MNMap before = MapOf(node);
        const auto data = CreateUVClusterData(&node, 1);

        const BitArray seams = MappedMesh(MeshOf(node), 1).seams;
        // With both sides of each seam in the list there is no side to hold still and none to
        // move, so nothing may change.
        SnapShellsToSeams(*data, IndicesOf(data->selection->MeshEdgesToUVEdges(seams)));
        EXPECT_EQ(MapOf(node), before) << "both sides are selected";

        // Passing the edges of the first shell holds that shell still. The detached faces must
        // come back to where they lie in the whole grid.
        SnapShellsToSeams(*data, data->shells[0]->uvEdges);
        const std::vector<UVVert> snapped = CornerUVs(MapOf(node));
        const std::vector<UVVert> wanted = CornerUVs(*whole.Build().M(1));
        for (std::size_t i = 0; i < wanted.size(); ++i)
            EXPECT_THAT(snapped[i].XY(), IsNear(wanted[i].XY()));
    }
}

TEST_F(TopologyCommandsTest, SnappingTurnsAnIslandOntoARingThatIsOpenBesideIt)
{
    // The island, face 4, turned and grown as above. The ring round it is cut open from vertex 5 to the
    // border, a little apart, so that its side of the seam has a direction and the island's has none.
    const MeshRecipe whole = Grid(3, 3);
    MeshRecipe apart = MeshRecipe(whole).Detach({4});
    for (std::size_t i = whole.uvs.size(); i < apart.uvs.size(); ++i)
        apart.uvs[i].SetXY(UVRotation({2, 1}, 2)(apart.uvs[i].XY()) * 1.7f);
    // Faces 0 and 3 get copies of vertices 1 and 5 shifted by 0.02 in u. This opens the ring along
    // edge 1-5, so its side of the seam starts at one copy of vertex 5 and ends at the other.
    for (const int vertex : {1, 5}) {
        const int copy = static_cast<int>(apart.uvs.size());
        apart.uvs.push_back(apart.uvs[vertex] - Point3(0.02f, 0, 0));
        for (const int face : {0, 3})
            std::ranges::replace(apart.uvFaces[face], vertex, copy);
    }
    INode& node = AddPoly(apart);
    const auto data = CreateUVClusterData(&node, 1);
    // The ring is found by its size, since the island is a single face, so the test does not
    // depend on the order of the shells.
    const auto ring =
        std::ranges::find_if(data->shells, [](const auto& shell) { return shell->faces.size() > 1; });
    ASSERT_NE(ring, data->shells.end());
    SnapShellsToSeams(*data, (*ring)->uvEdges);

    const MNMap& map = MapOf(node);
    // Corners 1 and 2 of face 4 are mesh vertices 6 and 10, at (2/3, 1/3) and (2/3, 2/3) in the
    // whole grid. The gap of 0.02 rules out an exact fit, hence the tolerance of 0.01.
    EXPECT_LT(Length(map.v[map.f[4].tv[1]].XY() - Point2(2, 1) / 3), 0.01f);
    EXPECT_LT(Length(map.v[map.f[4].tv[2]].XY() - Point2(2, 2) / 3), 0.01f);
}

TEST_F(TopologyCommandsTest, SnappingLeavesAShellWhereEitherSideHasNoLength)
{
    MeshRecipe mesh = Grid(2, 1).Detach({1}, {1, 1});
    // Map vertices 1 and 4 are the ends of the first shell's side of the seam. Once they coincide,
    // the ratio of the two sides' lengths is zero one way round and not finite the other.
    mesh.uvs[4] = mesh.uvs[1];
    INode& node = AddPoly(mesh);
    const MNMap before = MapOf(node);
    const auto data = CreateUVClusterData(&node, 1);
    // Each shell takes a turn as the selected side, so the side without length is once the one to
    // snap to and once the one to move.
    for (const auto& shell : data->shells) {
        SnapShellsToSeams(*data, shell->uvEdges);
        EXPECT_EQ(MapOf(node), before);
    }
}

TEST_F(TopologyCommandsTest, BreakAndStitchMakeNoEntryForAnObjectThatIsNotEditable)
{
    AddSelectedNode(std::make_unique<PrimitiveObject>(Box().Build()), "Primitive");
    Call("BreakEdges");
    Call("StitchEdges");
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
}

// Gives each object one kind of damage, refuses the clean-up once, accepts it, and then runs it
// again on repaired objects. The refusal shows that the question comes before the work, and the
// second run shows that a sound object is left alone.
TEST_F(TopologyCommandsTest, CleanUpAsksAndThenRepairsAndClearsTheHistory)
{
    // The higher face goes first, so that face 1 still has its number when it is removed. Faces 0
    // and 3 remain and meet only at the centre.
    INode& bowTie = AddPoly(Grid(2, 2).RemoveFace(2).RemoveFace(1));
    INode& inconsistent = AddPoly(Grid(3, 1));
    // The map face has three corners while its mesh face has four. The clean-up removes that face,
    // which leaves two.
    MapOf(inconsistent).f[2].tv.resize(3);
    // A map that uses a map vertex it does not have is no map to repair, and is left as it is.
    INode& unreadable = AddPoly(Grid(3, 1));
    MapOf(unreadable).f[1].tv[0] = 99;
    const MeshState unreadableBefore(unreadable);
    INode& touching = AddPoly(TouchingRows());
    // A quad that passes vertex 2 twice, over an edge from it to itself.
    MeshRecipe repeated = Grid(2, 1);
    repeated.faces[1] = repeated.uvFaces[1] = {1, 2, 2, 5, 4};
    INode& nullEdge = AddPoly(repeated);
    // Three cones: the second shares its apex with the first, and the third the first's apex map vertex.
    MeshRecipe cones = Pole(4).Append(Pole(4).PlaceUVs(1, {2, 0})).Append(Pole(4));
    // Each cone brings five points, so the second apex is 5 and the third 10. Moving 5 to 0 in the
    // mesh faces joins the first two cones in space, and moving 10 to 0 in the map faces joins the
    // first and third only in the map.
    for (std::vector<int>& face : cones.faces)
        std::ranges::replace(face, 5, 0);
    for (std::vector<int>& face : cones.uvFaces)
        std::ranges::replace(face, 10, 0);
    INode& sharedApex = AddPoly(cones);
    // This puts one entry in the undo history, so the test can see that a refusal keeps it and an
    // accepted clean-up removes it.
    Call("SelectBySeams");
    const MNMap before = MapOf(bowTie);

    CleanUp(false);
    EXPECT_EQ(MapOf(bowTie), before);
    EXPECT_EQ(theHold.UndoNames().size(), 1u);

    // Cleared here so that the flag found set later must come from the clean-up, not from building
    // the scene.
    scene.SetSaveRequiredFlag(false);
    {
        const HostListener heard;
        CleanUp(true);
        // The five are the bow tie, the inconsistent, touching and null-edge objects and the
        // cones; the unreadable map is not repaired and sends nothing.
        EXPECT_EQ(heard.mapped, 5u) << "each object that it repairs says so";
        EXPECT_EQ(heard.selected, 1u) << "the object that lost faces tells of its new selection";
        EXPECT_GT(heard.redraws, 0);
    }
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
    EXPECT_TRUE(scene.IsSaveRequired());
    EXPECT_EQ(CornerUVs(MapOf(bowTie)), CornerUVs(before));
    // Two separate quads of four corners need eight map vertices, so the centre no longer serves
    // both and the corners of the removed faces are gone.
    EXPECT_EQ(MapOf(bowTie).VNum(), 8);
    EXPECT_FALSE(HasBadVerts(MeshOf(bowTie))) << "the vertex where the two faces meet is split";
    const MNMap& touchingMap = MapOf(touching);
    EXPECT_NE(touchingMap.f[0].tv[2], touchingMap.f[3].tv[1])
        << "each shell gets a map vertex of its own where they touch";
    EXPECT_EQ(CornerUVs(touchingMap), CornerUVs(*TouchingRows().Build().M(1)));
    // Faces 0 to 3 belong to the first cone and 8 to 11 to the third, and corner 0 of each is the
    // apex.
    EXPECT_NE(MapOf(sharedApex).f[0].tv[0], MapOf(sharedApex).f[8].tv[0]) << "the cones' apexes are apart";
    EXPECT_EQ(CornerUVs(MapOf(sharedApex)), CornerUVs(*cones.Build().M(1)));
    EXPECT_EQ(MeshOf(nullEdge).f[1].Degree(), 4);
    EXPECT_TRUE(
        std::ranges::none_of(MeshOf(nullEdge).e, [](const MNEdge& edge) { return edge.v1 == edge.v2; }));
    EXPECT_EQ(MeshOf(inconsistent).FNum(), 2);
    EXPECT_TRUE(CreateUVClusterData(&inconsistent, 1)->editable);
    EXPECT_EQ(MeshState(unreadable), unreadableBefore);

    // All are sound now: no face goes, and no selection changes. Nor does a map that had all its faces, down
    // to the numbering of its vertices, even round an inner vertex.
    INode& sound = AddPoly(Grid(2, 2));
    // The states are taken after the first clean-up, so the comparison also catches a repair that
    // would merely renumber something on a second run.
    std::vector<std::pair<INode*, MeshState>> repaired;
    for (INode* node : {&bowTie, &touching, &nullEdge, &sound})
        repaired.emplace_back(node, MeshState(*node));
    const HostListener heard;
    CleanUp(true);
    EXPECT_EQ(heard.selected, 0u);
    for (const auto& [node, state] : repaired)
        EXPECT_EQ(MeshState(*node), state) << node->GetName();
}

TEST_F(TopologyCommandsTest, CleanUpGivesAShellItsOwnUVVertexWhereAFileReusedOneOfAnotherShell)
{
    // A grid and a triangle apart from it, whose first corner reuses the map vertex of the grid's centre, as
    // a file that merges equal texture vertices has it.
    MeshRecipe recipe = Grid(2, 2);
    recipe.Append({{{3.1f, 0, 0}, {4.3f, 0.2f, 0}, {3.4f, 1.7f, 0}},
                   {{0.5f, 0.5f, 0}, {0.93f, 0.61f, 0}, {0.71f, 0.97f, 0}},
                   {{0, 1, 2}},
                   {{0, 1, 2}}});
    const int centre = recipe.uvFaces[0][2];
    // The centre lies at (0.5, 0.5), just where the triangle's own first map vertex was, so the
    // reuse does not change the picture. It only ties the triangle to the grid.
    recipe.uvFaces[4][0] = centre;
    INode& node = AddPoly(recipe);
    CleanUp(true);

    const std::vector<UVVert> gridBefore = CornerUVs(MapOf(node));
    Select(node, Polygon, {4});
    settings.scale = {37, 37};
    Call("ScaleByPercent");
    const MNMap& map = MapOf(node);
    EXPECT_NE(map.f[4].tv[0], map.f[0].tv[2]);
    const std::vector<UVVert> grid = CornerUVs(map);
    // The first 16 corners are the grid's four quads, and the triangle's corners follow them.
    EXPECT_TRUE(std::equal(gridBefore.begin(), gridBefore.begin() + 16, grid.begin()))
        << "scaling the triangle leaves the grid's centre where it was";
    // The triangle's box runs from (0.5, 0.5) to (0.93, 0.97), so its centre is (0.715, 0.735).
    // Scaling to 37 percent keeps 0.37 of the corner and takes 0.63 of the centre.
    EXPECT_THAT(map.v[map.f[4].tv[0]].XY(),
                IsNear(Point2(0.5f, 0.5f) * 0.37f + Point2(0.715f, 0.735f) * 0.63f));
}

TEST_F(TopologyCommandsTest, CleanUpOfAPolygonObjectWithoutTheEditingInterfaceLeavesWorkToSave)
{
    // Such an object tells the host nothing of its repair, so the clean-up itself marks the scene.
    INode& plain = AddSelectedNode(
        std::make_unique<PolyObject>(Grid(2, 2).RemoveFace(2).RemoveFace(1).Build()), "plain");
    scene.SetSaveRequiredFlag(false);
    CleanUp(true);
    EXPECT_EQ(MapOf(plain).VNum(), 8) << "the repair was made";
    EXPECT_TRUE(scene.IsSaveRequired());
}

// Puts the same two kinds of damage into a primitive and into an object with modifiers. The map
// must stay as it was and no face may be marked dead, even though the question is answered with
// yes.
TEST_F(TopologyCommandsTest, CleanUpLeavesObjectsThatAreNotThemselvesEditablePoly)
{
    MNMesh bowTie = Grid(2, 2).RemoveFace(2).RemoveFace(1).Build();
    MNMesh inconsistent = Grid(3, 1).Build();
    inconsistent.M(1)->f[2].tv.resize(3);
    std::vector<std::pair<INode*, const MNMesh*>> objects;
    for (const MNMesh* mesh : {&bowTie, &inconsistent}) {
        objects.emplace_back(&AddSelectedNode(std::make_unique<PrimitiveObject>(*mesh), "Primitive"), mesh);
        objects.emplace_back(&AddSelectedNode(std::make_unique<IDerivedObject>(*mesh), "Modified"), mesh);
    }
    CleanUp(true);
    for (const auto& [node, before] : objects) {
        SCOPED_TRACE(node->GetName());
        const MNMesh& mesh = CreateUVClusterData(node, 1)->polyObject->GetMesh();
        EXPECT_EQ(*mesh.M(1), *before->M(1));
        EXPECT_TRUE(std::ranges::none_of(mesh.f, [](const MNFace& face) { return face.GetFlag(MN_DEAD); }));
    }
}

/// An Editable Poly whose repairs make undo entries of their own, as its edits may.
class RecordingPoly final : public PolyObject, private EPoly
{
public:
    using PolyObject::PolyObject;

    // The base is private, so outside code reaches the editing interface only through this call.
    // Any other id gives null.
    BaseInterface* GetInterface(Interface_ID id) override
    {
        return id == EPOLY_INTERFACE ? static_cast<EPoly*>(this) : nullptr;
    }

    int entries = 0;

private:
    // Restores nothing, because the test only needs an entry to exist in the history.
    struct NoChange : RestoreObj
    {
        void Restore(bool /*isUndo*/) override {}
        void Redo() override {}
    };

    void LocalDataChanged(PartID parts) override { NotifyDependents(parts); }
    // Does the real work before it records, so the mesh is repaired as usual and the entry is a
    // mere side effect.
    void CollapseDeadStructs() override
    {
        GetMesh().CollapseDeadStructs();
        Record();
    }
    void UpdateAfterFaceDelete() override
    {
        GetMesh().FillInMesh();
        Record();
    }
    // Opens and accepts a hold of its own, with one object in it, so that each repair step leaves
    // a named entry. The count tells the test that this did happen.
    void Record()
    {
        theHold.Begin();
        theHold.Put(std::make_unique<NoChange>());
        theHold.Accept("Repair");
        ++entries;
    }
};

TEST_F(TopologyCommandsTest, CleanUpClearsTheHistoryThatTheRepairsMade)
{
    MNMesh inconsistent = Grid(3, 1).Build();
    inconsistent.M(1)->f[2].tv.resize(3);
    auto poly = std::make_unique<RecordingPoly>(std::move(inconsistent));
    // Bound before the pointer is moved away; the object itself lives on in the scene, so the
    // count can be read after the clean-up.
    const RecordingPoly& repaired = *poly;
    AddSelectedNode(std::move(poly), "Recording");
    CleanUp(true);
    // Without this check an empty history would prove nothing. With entries made during the
    // repair, it can only be empty if it is cleared after the last of them.
    EXPECT_GT(repaired.entries, 0);
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
}

using CleanUpInViewTest = ViewTest;

TEST_F(CleanUpInViewTest, TheViewAndTheSeamsDisplayFollowTheRepairedMesh)
{
    struct LineCounter : GraphicsWindow
    {
        // Counts calls and ignores the points, as the number of lines is enough to tell the
        // repaired mesh from the old one.
        void polyline(std::span<const Point3> /*points*/) override { ++lines; }
        int lines = 0;
    } viewport;

    INode& node = AddPoly(Grid(3, 1));
    MapOf(node).f[2].tv.resize(3);
    GetKVZellInterface()->SetIsDisplayingSeams(true);
    const HalvexView& view = OpenTool();
    host::AnswerNextDialog(true);
    GetKVZellInterface()->PerformCleanUp();

    // Before any node event has been delivered.
    EXPECT_EQ(view.CollectClusterData()[0]->faceCount, 2);
    EXPECT_TRUE(view.CollectClusterData()[0]->editable);

    scene.DeliverEvents();
    scene.RunRedrawCallbacks(viewport);
    // Two quads in a row have seven edges. One lies between them, and the six round the outside
    // are drawn, each as one line.
    EXPECT_EQ(viewport.lines, 6);
}

TEST_F(CleanUpInViewTest, TheViewShowsTheSelectionOfTheRepairedObjectAtOnce)
{
    settings.scale = {50, 50};
    INode& node = AddPoly(PictureSample());
    MapOf(node).f[2].tv.resize(3);
    Select(node, SubObjectLevel::Polygon, {0});
    OpenToolShowingTheGrid();
    const Point2 inLowerLeftFace(-0.65f, -0.65f);
    ASSERT_TRUE(Shows(inLowerLeftFace, faceColour)) << "an object that cannot be edited shows no selection";

    host::AnswerNextDialog(true);
    GetKVZellInterface()->PerformCleanUp();
    EXPECT_TRUE(Shows(inLowerLeftFace, Over(faceColour, {selectedFace})));
}

/// A mesh whose vertices break and stitch split first, for faces form more than one fan round them.
struct UnsoundMesh
{
    const char* name;
    MeshRecipe mesh;
    std::vector<std::pair<int, int>> edges;
};

// In the fin, three faces share the edge 0-1, so the faces round its ends do not form a single
// fan. In the bow tie the two quads meet only at vertex 4, which the listed edges 1-4 and 4-5 have
// in common.
std::vector<UnsoundMesh> UnsoundMeshes()
{
    MeshRecipe fin;
    fin.points = {{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0.5f, -1, 0}, {0.5f, 0, 1}};
    fin.faces = {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}};
    fin.uvs = {{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0.5f, -1, 0}, {0.5f, 0.5f, 0}};
    fin.uvFaces = fin.faces;
    return {{"three triangles on one edge", fin, {{0, 1}}},
            {"bow tie", Grid(2, 2).RemoveFace(2).RemoveFace(1), {{1, 4}, {4, 5}}}};
}

/// Runs break and stitch on each unsound mesh, and expects undo, redo and undo again to give back every
/// vertex, edge and face, with its flags, group and material, although the commands split vertices first.
void ExpectSplitVerticesJoinedByUndo(const std::function<void()>& check = [] {})
{
    const struct
    {
        const char* command;
        const char* undoName;
        SubObjectLevel level;
    } commands[] = {{"BreakEdges", "Edge Break", Edge},
                    {"BreakEdges", "Edge Break", SubObjectLevel::Vertex},
                    {"StitchEdges", "Edge Stitch", Edge}};
    host::Scene& scene = host::GetScene();
    for (const auto& [command, undoName, level] : commands)
        for (const auto& [name, mesh, edges] : UnsoundMeshes()) {
            SCOPED_TRACE(testing::Message()
                         << command << " at level " << static_cast<int>(level) << ", " << name);
            scene.SelectNodes({});
            INode& node = AddPoly(mesh);
            for (int face = 0; face < MeshOf(node).FNum(); ++face) {
                // Each face gets a group and a material of its own, so that an undo that swaps two
                // faces or loses their attributes shows up in the comparison.
                MeshOf(node).f[face].smGroup = 1u << face;
                MeshOf(node).f[face].material = static_cast<std::uint16_t>(3 + face);
            }
            Select(node, SubObjectLevel::Vertex, {0, 2});
            Select(node, Polygon, {1});
            Select(node, Edge, EdgesBetween(MeshOf(node), edges));
            // Set after the selections have been made, so that the level under test is the one in
            // force when the command runs.
            scene.SetSubObjectLevel(level);
            // Events still waiting from the set-up are delivered first, so that the listeners
            // below do not count them.
            scene.DeliverEvents();
            const MeshState before(node);
            // Returns copies of the edge and face lists of all vertices, so the lists from before
            // the edit can be compared later. Their order counts as well.
            const auto listsRound = [&] { return std::pair(MeshOf(node).vedg, MeshOf(node).vfac); };
            const auto listsBefore = listsRound();
            const int vertices = MeshOf(node).VNum();

            ExpectUndoable(node, undoName, [&] {
                const HostListener heard;
                Call(command);
                EXPECT_EQ(heard.reshaped, 1u) << "the host does not hear of the split";
            });
            EXPECT_GT(MeshOf(node).VNum(), vertices) << "nothing was split";
            check();
            {
                // ExpectUndoable leaves the edit done, so this is a further undo, made after a
                // redo. It has to join the vertices again and report the change of shape once.
                const HostListener heard;
                Undo();
                EXPECT_EQ(heard.reshaped, 1u) << "the host does not hear of the join";
            }
            EXPECT_EQ(MeshState(node), before) << "the second undo is not exact";
            EXPECT_EQ(listsRound(), listsBefore) << "the edges and faces round the vertices differ";
            check();
        }
}

TEST_F(TopologyCommandsTest, UndoJoinsTheVerticesThatBreakAndStitchSplit)
{
    ExpectSplitVerticesJoinedByUndo();
}

using TopologyInViewTest = ViewTest;

TEST_F(TopologyInViewTest, UndoJoinsTheVerticesThatBreakAndStitchSplit)
{
    OpenTool();
    ExpectSplitVerticesJoinedByUndo([] { EXPECT_TRUE(ViewShowsWhatMeshesHold()); });
}

using CleanUpQuestionTest = DesktopTest;

TEST_F(CleanUpQuestionTest, TheQuestionIsAskedOverTheMainWindowUnderConfirmation)
{
    INode& node = AddPoly(Grid(3, 1));
    MapOf(node).f[2].tv.resize(3);
    host::SetDialogsInteractive(true);
    // The handler closes any dialog that it does not expect, and the box itself if it has no Yes
    // button, so the command is not left waiting for an answer.
    const DialogAnswers answers({[&](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (!box) {
            ADD_FAILURE() << "no question but " << dialog.windowTitle().toStdString();
            dialog.close();
            return;
        }
        EXPECT_EQ(box->windowTitle(), "Confirmation");
        EXPECT_EQ(box->text(),
                  "Do you want to perform a clean up on your selection? This will clear the undo "
                  "stack. Also please save your scene before you proceed.\nAfter the fix please "
                  "save your scene and reload it back.");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box->parentWidget(), &mainWindow);
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->close();
    }});
    Call("PerformCleanUp");
    EXPECT_EQ(MeshOf(node).FNum(), 2);
}

using StitchInViewTest = ViewTest;

TEST_F(StitchInViewTest, OnlyWithSnapToSelectionDoesTheFarShellMoveOntoTheSideShownSelected)
{
    // Face 0's end of the seam is at (0.5, 0) and the other at (1, 0.25). Snapping first brings
    // the far end to (0.5, 0); without it the weld is at the mean, (0.75, 0.125).
    const std::pair<bool, Point2> cases[] = {{true, {0.5f, 0}}, {false, {0.75f, 0.125f}}};
    for (const auto& [snap, welded] : cases) {
        SCOPED_TRACE(snap);
        CloseTool();
        scene.SelectNodes({});
        INode& node = AddPoly(Grid(2, 1).Detach({1}, {0.5f, 0.25f}));
        // Only the side of edge 1-4 that belongs to the first shell is shown selected, which tells
        // snapping which shell to hold still.
        OpenToolShowingOneSide(node, EdgeBetween(MeshOf(node), 1, 4), 0);

        settings.snapToSelection = snap;
        Call("StitchEdges");
        const MNMap& map = MapOf(node);
        EXPECT_EQ(CountShells(node), 1);
        EXPECT_THAT(map.v[map.f[0].tv[1]].XY(), IsNear(welded));
    }
}

} // namespace
