/*
 * Builds UV cluster data from small, random and deliberately damaged meshes and checks that its
 * tables, shells and measurements agree with the mesh they came from. ExpectSoundTables leads the
 * consistency checks: it takes the shells through ExpectShellListsAgree and then the corners of
 * the faces through ExpectCornerTablesAgree. The ClusterBuild tests either run these checks or
 * compare exact lists, and the Shell tests act on built data by scaling, moving, selecting and
 * grouping. Built data keeps looking at its node's live mesh and map, so several tests change the
 * node after the build and ask the same data again.
 */
#include "support/CommandTest.h"
#include "support/UVChecks.h"

#include "model/PolyAccess.h"

#include <numbers>
#include <set>

using testing::ElementsAre;

namespace {

bool Contains(std::span<const int> row, int index)
{
    return std::ranges::find(row, index) != row.end();
}

// Takes the corner as the start of the UV edge that runs to the next corner and looks that edge up
// in the tables. The map face must have as many corners as the polygon, because one corner number
// indexes both.
void ExpectCornerTablesAgree(const UVClusterData& data, int face, int corner)
{
    const MNFace& polygon = data.Mesh().f[face];
    const IndexList& uvs = data.map->f[face].tv;
    const int id = data.FaceMapUVEdges[face][corner];
    const UVEdge& edge = data.uvEdges[id];
    const int meshEdge = polygon.edg[corner];

    // The last corner wraps to the first: in a quad, corner 3 pairs uvs[3] with uvs[0].
    const std::pair along(uvs[corner], uvs[(corner + 1) % uvs.size()]);
    // Two faces that share a UV edge walk it in opposite directions, but it is stored once, in the
    // direction of edge.face. Seen from the other face its ends are therefore swapped.
    EXPECT_EQ(edge.face == face ? std::pair(edge.uvA, edge.uvB) : std::pair(edge.uvB, edge.uvA), along);
    EXPECT_EQ(edge.meshEdge, meshEdge);
    // The far side is asked for from edge.face and not from the face being checked, so the
    // comparison holds whichever of the two faces led here.
    EXPECT_EQ(edge.otherFace, data.Mesh().e[meshEdge].OtherFace(edge.face));
    EXPECT_EQ(edge.seam, data.Mesh().IsEdgeMapSeam(1, meshEdge));
    EXPECT_EQ(edge.border, data.Mesh().e[meshEdge].IsOpen());

    const auto [first, second] = data.EdgeMapUVEdges[meshEdge];
    EXPECT_TRUE(id == first || id == second);
    // A seam owns two UV edges with consecutive ids, an open edge has -1 in its second slot, and
    // an inner edge repeats its one id. With first = 7 the second is 8, -1 or 7.
    EXPECT_EQ(second, edge.seam ? first + 1 : edge.border ? -1 : first);
    EXPECT_TRUE(Contains(data.UvVertMapUVEdges[uvs[corner]], id));
    EXPECT_TRUE(Contains(data.UvVertMapVerts[uvs[corner]], polygon.vtx[corner]));
    EXPECT_TRUE(Contains(data.VertMapUVVerts[polygon.vtx[corner]], uvs[corner]));
    // Several mesh vertices may share one UV vertex; the single vertex stored for it need only be
    // one of them.
    EXPECT_TRUE(Contains(data.UvVertMapVerts[uvs[corner]], data.UvVertMapVert[uvs[corner]]));
    // If a face holds the same mesh vertex at several corners, VertIndex names one of them, and
    // the face list is checked for that corner alone.
    if (polygon.VertIndex(polygon.vtx[corner]) == corner) {
        EXPECT_TRUE(Contains(data.UvVertMapFaces[uvs[corner]], face));
    }
    // A UV vertex where a boundary edge starts lies on a shell's outline, where two edges meet, so
    // its second slot must hold a real id.
    if (edge.IsBoundary()) {
        EXPECT_GE(data.seamVertices[uvs[corner]].secondEdge, 0);
    }
}

// Derives the shell's lists afresh from its faces. The sets hold an id once however many corners
// use it, and the matchers compare counts too, so an id that the shell lists twice fails.
void ExpectShellListsAgree(const UVClusterData& data, const UVCluster& shell)
{
    std::set<int> uvVertices, uvEdges, boundary, boundaryStarts;
    for (const int face : shell.faces) {
        const IndexList& uvs = data.map->f[face].tv;
        uvVertices.insert(uvs.begin(), uvs.end());
        for (int corner = 0; corner < uvs.size(); ++corner) {
            const int id = data.FaceMapUVEdges[face][corner];
            uvEdges.insert(id);
            if (data.uvEdges[id].IsBoundary()) {
                boundary.insert(id);
                // Storing the start alone is enough: the outline closes, so the end of one
                // boundary edge is the start of another.
                boundaryStarts.insert(uvs[corner]);
            } else {
                // An inner edge must have both its faces in this shell, or the flood fill stopped
                // short of a neighbour.
                EXPECT_TRUE(shell.faces.contains(data.uvEdges[id].face) &&
                            shell.faces.contains(data.uvEdges[id].otherFace));
            }
        }
    }
    EXPECT_THAT(shell.uvVertices, testing::UnorderedElementsAreArray(uvVertices));
    EXPECT_THAT(shell.uvEdges, testing::UnorderedElementsAreArray(uvEdges));
    EXPECT_THAT(shell.boundaryUVEdges, testing::UnorderedElementsAreArray(boundary));
    EXPECT_THAT(shell.boundaryUVVertices, testing::UnorderedElementsAreArray(boundaryStarts));
}

// Expects a build that succeeded on a mesh without dead faces, since each face has to lie in a
// shell. A failed ASSERT leaves just this function; the calling test goes on with its next mesh.
void ExpectSoundTables(const UVClusterData& data)
{
    ASSERT_TRUE(data.built && data.editable && data.mapConsistent);
    // Counting the shells that claim a face catches both a face left out, at 0, and a face listed
    // in two shells, at 2.
    std::vector<int> shellsOfFace(data.faceCount);
    for (const auto& shell : data.shells) {
        ExpectShellListsAgree(data, *shell);
        for (const int face : shell->faces)
            ++shellsOfFace[face];
    }
    EXPECT_THAT(shellsOfFace, testing::Each(1));

    for (int face = 0; face < data.faceCount; ++face) {
        // A polygon of n corners is cut into n - 2 triangles of three UV vertices each, so a quad
        // has 6 entries.
        EXPECT_EQ(std::ssize(data.TrianglesOf(face)), 3 * (data.Mesh().f[face].Degree() - 2));
        for (const int uvVertex : data.TrianglesOf(face))
            EXPECT_TRUE(data.map->f[face].tv.contains(uvVertex));
        for (int corner = 0; corner < data.Mesh().f[face].Degree(); ++corner)
            ExpectCornerTablesAgree(data, face, corner);
    }
}

using ClusterBuild = SceneTest;

TEST_F(ClusterBuild, TablesAgreeWithTheMesh)
{
    for (const NamedMesh& mesh : SmallMeshes()) {
        SCOPED_TRACE(mesh.name);
        const auto data = CreateUVClusterData(&AddPoly(mesh.recipe), 1);
        EXPECT_EQ(data->shells.size(), mesh.shells);
        ExpectSoundTables(*data);
    }
    // The fixed seed lets a failure be met again on the next run. The second argument of
    // HostileMesh cycles from 1 to 25, four times over.
    std::mt19937 random(1);
    for (int i = 0; i < 100; ++i)
        ExpectSoundTables(*CreateUVClusterData(&AddPoly(HostileMesh(random, 1 + i % 25)), 1));
}

TEST_F(ClusterBuild, LeavesTheMeshAndItsSelectionsAsTheyWere)
{
    std::vector<MeshRecipe> meshes;
    for (const NamedMesh& mesh : SmallMeshes())
        meshes.push_back(mesh.recipe);
    // One whose map is not consistent, which is built all the same.
    meshes.push_back(Grid(2, 2));
    // Face 3 of the map now has three corners against the polygon's four.
    meshes.back().uvFaces[3].pop_back();
    for (const MeshRecipe& recipe : meshes) {
        INode& node = AddPoly(recipe);
        const MNMesh& mesh = MeshOf(node);
        // As long as the three counts together, so the one pattern covers whichever kind of
        // element it is applied to.
        BitArray everyOther(mesh.VNum() + mesh.ENum() + mesh.FNum());
        for (int i = 0; i < everyOther.GetSize(); i += 2)
            everyOther.Set(i);
        for (const ElementKind kind : allElementKinds)
            SetMeshSelection(MeshOf(node), kind, everyOther);
        const MeshState before(node);
        ASSERT_TRUE(CreateUVClusterData(&node, 1)->built);
        EXPECT_EQ(MeshState(node), before) << node.GetName();
    }
}

TEST_F(ClusterBuild, ListsFollowTheFloodFill)
{
    // The faces lie in rows of three, so face 2 ends the first row and touches faces 1 and 5.
    // Detaching it leaves those two edges as seams, while its other two are open. Its vertices are
    // listed in the order of its corners.
    const auto data = CreateUVClusterData(&AddPoly(Grid(3, 2).Detach({2})), 1);
    ASSERT_EQ(data->shells.size(), 2);
    EXPECT_THAT(data->shells[0]->faces, ElementsAre(0, 1, 3, 4, 5));
    EXPECT_THAT(data->shells[1]->vertices, ElementsAre(2, 3, 7, 6));
    EXPECT_EQ(data->shells[1]->seamEdges.size(), 2);

    const auto tube = CreateUVClusterData(&AddPoly(CutTube(6, 1)), 1);
    const Tab<int>& seams = tube->shells[0]->seamEdges;
    // The expected id is read from the list itself, so the check rests on there being two equal
    // entries and not on how the tube numbers its edges. Code that walks seamEdges has to allow
    // for such repeats.
    EXPECT_THAT(seams, ElementsAre(seams[0], seams[0])) << "a seam within one shell is met from both sides";
}

TEST_F(ClusterBuild, EachSeamVertexHoldsTheTwoSidesOfItsFaceThatMeetThere)
{
    const auto data = CreateUVClusterData(&AddPoly(Box()), 1);
    ASSERT_EQ(data->shells.size(), 6);
    for (int side = 0; side < 6; ++side) {
        EXPECT_THAT(data->shells[side]->faces, ElementsAre(side)) << "in the order of their lowest faces";
        const int corners = data->Mesh().f[side].Degree();
        for (int corner = 0; corner < corners; ++corner) {
            const SeamVert registered = data->seamVertices[data->map->f[side].tv[corner]];
            // The side that ends at a corner is the one before it: corner 0 of a quad gives (0 + 4
            // - 1) % 4 = 3. Which of the two sides is registered first is left open.
            EXPECT_THAT(
                (std::array{registered.firstEdge, registered.secondEdge}),
                testing::UnorderedElementsAre(data->FaceMapUVEdges[side][(corner + corners - 1) % corners],
                                              data->FaceMapUVEdges[side][corner]));
        }
    }
}

/// No geometry, though it turns into polygons, as a line drawn with a thickness does.
class ConvertibleShape final : public Object
{
public:
    bool CanConvertToType(Class_ID type) const override { return type == polyObjectClassID; }
    Object* ConvertToType(TimeValue t, Class_ID type) override { return polygons.ConvertToType(t, type); }

private:
    PolyObject polygons{Grid(1, 1).Build()};
};

TEST_F(ClusterBuild, OnlyAnEditablePolyWithASoundMapIsEditable)
{
    AddPoly(Grid(1, 1), "poly");
    AddSelectedNode(std::make_unique<Object>(), "light");
    AddSelectedNode(std::make_unique<ConvertibleShape>(), "shape");
    AddSelectedNode(std::make_unique<PrimitiveObject>(Box().Build()), "primitive");
    // A modifier may hand on polygons that have no edges yet: they are shown all the same.
    AddSelectedNode(std::make_unique<IDerivedObject>(Box().BuildWithoutEdges()), "modified");
    // Channel 1 is the one asked for below, so this node has polygons but no map to show.
    MeshOf(AddPoly(Grid(1, 1), "unmapped")).ClearMap(1);

    std::vector<std::tuple<std::string, bool, int>> found;
    for (const auto& data : CreateUVClusterDataList(scene.GetSelectedNodes(), 1))
        found.emplace_back(data->node->GetName(), data->editable, data->uvEdges.size());
    // The light, the shape and the unmapped node get no entry. One quad has 4 UV edges; the box
    // has 6 * 4 = 24, because its sides share none.
    EXPECT_THAT(found, ElementsAre(std::tuple("poly", true, 4), std::tuple("primitive", false, 24),
                                   std::tuple("modified", false, 24)));
    // Nodes are passed over without a message.
    EXPECT_EQ(listener, "");
}

TEST_F(ClusterBuild, ABrokenMapIsReportedAndNeverReadOutOfRange)
{
    const std::string invalid = "The model contains invalid UV data. This can lead to instability and it "
                                "will most likely crash 3ds max.\nNode: Mesh\n";
    // Damage falls into two groups. Where corner or face counts differ from the mesh, the object
    // is kept and the message gives the face, its map corners and its polygon corners: with two
    // map faces left, face 2 is the first without one, hence "2 -> 0 | 4". An index outside the
    // map's vertices, on either side, or a map without faces drops the object.
    const struct
    {
        std::function<void(MNMap&)> damage;
        // Whether the object still gets an entry in the list, though neither editable nor
        // consistent.
        bool kept;
        std::string message;
    } cases[] = {
        {[](MNMap& map) { map.f[3].tv.resize(3); }, true, "f: 3 -> 3 | 4\n"},
        {[](MNMap& map) { map.setNumFaces(2); }, true, "f: 2 -> 0 | 4\n"},
        // Of several, the lowest is the one reported.
        {[](MNMap& map) {
             map.f[0].tv.resize(3);
             map.f[3].tv.resize(3);
         },
         true, "f: 0 -> 3 | 4\n"},
        {[](MNMap& map) { map.f[1].tv[2] = map.VNum(); }, false, invalid},
        {[](MNMap& map) { map.f[1].tv[2] = -1; }, false, invalid},
        {[](MNMap& map) { map.setNumFaces(0); }, false, invalid},
    };
    for (const auto& [damage, kept, message] : cases) {
        INode& node = AddPoly(Grid(2, 2));
        damage(MapOf(node));
        const auto list = CreateUVClusterDataList({&node}, 1);
        // The exchange empties the listener, so each case is compared with its own message alone.
        EXPECT_EQ(std::exchange(listener, ""), message);
        ASSERT_EQ(list.size(), kept ? 1 : 0);
        // For a dropped object the list is empty; testing kept first stops list[0] from being
        // read.
        EXPECT_FALSE(kept && (list[0]->editable || list[0]->mapConsistent));
    }
}

TEST_F(ClusterBuild, ADeadFaceBelongsToNoShellAndOpensItsEdges)
{
    INode& node = AddPoly(Grid(3, 1));
    // The flag leaves the face in its place, so the other faces keep their numbers. Faces 0 and 2
    // no longer have a neighbour and become shells of their own.
    MeshOf(node).f[1].SetFlag(MN_DEAD);
    // Its map face is never read, so whatever it holds spoils nothing.
    MapOf(node).f[1].tv[0] = 99;
    MapOf(node).f[1].tv.resize(3);
    const auto data = CreateUVClusterData(&node, 1);
    EXPECT_TRUE(data->editable);
    ASSERT_EQ(data->shells.size(), 2);
    // The side that face 0 shared with face 1 now counts as open, so all four of its sides are
    // boundary.
    EXPECT_EQ(data->shells[0]->boundaryUVEdges.size(), 4);
    EXPECT_TRUE(data->TrianglesOf(1).empty());
    EXPECT_TRUE(HasDeadElements(data->polyObject));
}

using Shell = SceneTest;

TEST_F(Shell, TexelDensityIsMeasuredAndSetAboutTheCentre)
{
    // A triangle of 0.5 in 3D, of 0.53 by 0.29 in UV: its box's centre is (0.265, 0.145).
    const MeshRecipe triangle{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                              {{0, 0, 3}, {0.53f, 0, 3}, {0, 0.29f, 3}},
                              {{0, 1, 2}},
                              {{0, 1, 2}}};
    const auto data = CreateUVClusterData(&AddPoly(triangle), 1);
    UVCluster& shell = *data->shells[0];
    // Density is the texture size times the root of UV area over 3D area. Both triangles carry the
    // factor 0.5, which cancels, leaving 1000 * sqrt(0.1537), about 392.
    const float density = 1000 * std::sqrt(0.53f * 0.29f);
    EXPECT_FLOAT_EQ(shell.GetTexelDensity(1000), density);

    const MNMap before = *data->map;
    // The scale is the wanted density over the present one. These pairs make it zero, negative,
    // infinite through a present density of zero, and infinite through overflow, as FLT_MAX is
    // divided by about 0.39.
    for (const auto& [wanted, textureSize] : {std::pair(0.0f, 1000), {-1, 1000}, {1, 0}, {FLT_MAX, 1}})
        shell.SetTexelDensity(wanted, textureSize);
    EXPECT_EQ(*data->map, before) << "a scale that is not finite and positive changes nothing";

    shell.SetTexelDensity(731, 1000);
    const float scale = 731 / density;
    // The scale is about 1.865. Vertex 1 starts at (0.53, 0), which is 0.265 right of the centre
    // and 0.145 below it, and lands near (0.759, -0.125).
    EXPECT_NEAR(data->map->v[1].x, 0.265f + 0.265f * scale, 1e-6f);
    EXPECT_NEAR(data->map->v[1].y, 0.145f - 0.145f * scale, 1e-6f);
    // The recipe gives a third coordinate of 3, which the write sets to 0.
    EXPECT_EQ(data->map->v[1].z, 0);
    // SetTexelDensity refreshes the bounds itself; no call of UpdateBounds is needed after it.
    EXPECT_NEAR(shell.bounds.Width(), 0.53f * scale, 1e-6f);
}

TEST_F(Shell, AreasOfManySmallFacesAddUp)
{
    // There are 99856 faces of about 0.00001 UV area each, so rounding at each addition could pile
    // up beyond the tolerance.
    const auto data = CreateUVClusterData(&AddPoly(Grid(316, 316)), 1);
    EXPECT_NEAR(data->shells[0]->uvArea, 1, 1e-6);
    // The 3D area is 316 * 316 and the UV area 1, so the density is 316 * sqrt(1 / 99856) = 1.
    EXPECT_NEAR(data->shells[0]->GetTexelDensity(316), 1, 1e-6);
}

TEST_F(Shell, AFaceThatDiesAfterTheBuildLeavesTheStoredAreas)
{
    INode& node = AddPoly(Grid(2, 1));
    const auto data = CreateUVClusterData(&node, 1);
    UVCluster& shell = *data->shells[0];
    MeshOf(node).f[1].SetFlag(MN_DEAD);
    // The areas are summed again over living faces: one unit square in 3D, and 0.5 * 0.5 = 0.25 in
    // UV, half of what the two faces had. The box comes from the shell's UV vertices, which stay
    // listed.
    shell.UpdateBounds();
    EXPECT_FLOAT_EQ(shell.area3D, 1);
    EXPECT_FLOAT_EQ(shell.uvArea, 0.25f);
    EXPECT_EQ(shell.bounds.max, Point2(1, 0.5f)) << "the box still spans every UV vertex";
}

TEST_F(Shell, AMoveThatOverflowsOneVertexMovesNone)
{
    const auto data = CreateUVClusterData(&AddPoly(Grid(2, 2)), 1);
    const MNMap before = *data->map;
    // Coordinates of 0 and 0.5 stay finite, since 0.5 * FLT_MAX * 2 is FLT_MAX, and those of 1
    // overflow. Good results thus come before bad ones, so the whole move has to be tested before
    // a vertex is written.
    EXPECT_FALSE(data->shells[0]->TransformUVs([](Point2 uv) { return uv * FLT_MAX * 2; }));
    EXPECT_EQ(*data->map, before);
}

TEST_F(Shell, DragStepsPlaceTheShownUVsFromTheSnapshotWhichStartsAtZero)
{
    const auto data = CreateUVClusterData(&AddPoly(Grid(1, 1)), 1);
    data->selection->SetDisplayVertices(BitsOf(data->uvVertexCount, {1}));
    const MNMap before = *data->map;
    // Vertex 1 is at (1, 0) in the map, yet the step starts from the zeroed snapshot and subtracts
    // the offset: 0 - 0.5 = -0.5.
    data->MoveSelectedVertexUVs({0.5f, 0});
    EXPECT_EQ(data->UV(1), Point2(-0.5f, 0)) << "no snapshot was taken yet";

    const std::pair<std::function<void()>, Point2> steps[] = {
        {[&] {
             data->MoveSelectedVertexUVs({0.25f, -1});
         },
         {-0.75f, 1}},
        {[&] {
             data->RotateSelectedVertexUVs({0, 0}, std::numbers::pi_v<float> / 2);
         },
         {0, -0.5f}},
        {[&] {
             data->ScaleSelectedVertexUVs({2, 3}, {0.5f, 1});
         },
         {-1.5f, -2}},
    };
    // Freezes (-0.5, 0) as the start of the steps. The move gives (-0.5 - 0.25, 0 + 1), and a
    // quarter turn about the origin gives (0, -0.5). The scale takes its factors first and its
    // centre second: 0.5 + (-1) * 2 = -1.5 and 1 + (-1) * 3 = -2.
    data->SnapshotUVs();
    for (const auto& [step, expected] : steps) {
        const RedrawCounter host;
        step();
        step();
        EXPECT_THAT(data->UV(1), IsNear(expected)) << "a step does not build on the one before";
        EXPECT_EQ(host.redraws, 2) << "the host's viewports follow each step";
        // Vertices that are not displayed keep their place.
        for (const int other : {0, 2, 3})
            EXPECT_EQ(data->map->v[other], before.v[other]);
    }
}

TEST_F(Shell, IsSelectedThroughTheElementsOfTheLevel)
{
    using enum SubObjectLevel;
    // Shell 0 holds faces 0 and 1, shell 1 holds face 2. Vertex 3 belongs to face 2 alone, while
    // the edge from 2 to 6 lies between faces 1 and 2 and so selects both shells.
    INode& node = AddPoly(Grid(3, 1).Detach({2}));
    const auto data = CreateUVClusterData(&node, 1);
    const auto selectedShells = [&] {
        return std::pair(data->shells[0]->HasSelection(), data->shells[1]->HasSelection());
    };

    Select(node, Vertex, {3});
    EXPECT_EQ(selectedShells(), std::pair(false, true));
    Select(node, Border, {EdgeBetween(MeshOf(node), 2, 6)});
    EXPECT_EQ(selectedShells(), std::pair(true, true));
    Select(node, Element, {1});
    EXPECT_EQ(selectedShells(), std::pair(true, false));
    // At object level there are no elements to go by, so no shell counts as selected whatever the
    // mesh still has selected.
    scene.SetSubObjectLevel(Object);
    EXPECT_EQ(selectedShells(), std::pair(false, false));
}

TEST_F(Shell, TheDominantGroupIsTheCommonestCountableID)
{
    INode& node = AddPoly(Grid(5, 1).Detach({4}));
    const auto data = CreateUVClusterData(&node, 1);
    EXPECT_EQ(data->shells[0]->GetDominantGroupID(), 0);
    // The first write creates the chunk with one int for each face of the mesh; faces outside the
    // shell start at 0.
    data->shells[1]->SetGroupID(5);
    const AppDataChunk* chunk = node.GetAppDataChunk({0x7A866025, 0x97251D84}, 1, 1);
    ASSERT_EQ(chunk->length, 5 * sizeof(int));
    // The span looks into the node's own chunk, so the copies made below are what the shell reads
    // next.
    const std::span ids(static_cast<int*>(chunk->data.get()), 5);
    EXPECT_THAT(std::vector(ids.begin(), ids.end()), ElementsAre(0, 0, 0, 0, 5));

    // A tie goes to the lower ID, as 3 wins over 7. Zero is counted like other IDs, whereas -1,
    // 999 and 5000 are not, even when commonest; 998 still is. With nothing countable the result
    // is 0.
    const std::pair<std::vector<int>, int> cases[] = {{{7, 7, 3, 3}, 3},
                                                      {{12, 12, 12, 5}, 12},
                                                      {{0, 0, 0, 6}, 0},
                                                      {{999, 999, -1, 998}, 998},
                                                      {{999, -1, -1, 5000}, 0}};
    for (const auto& [stored, dominant] : cases) {
        std::ranges::copy(stored, ids.begin());
        data->shells[0]->UnifyGroupIDs();
        EXPECT_THAT(std::vector(ids.begin(), ids.end()),
                    ElementsAre(dominant, dominant, dominant, dominant, 5));
    }
}

TEST_F(Shell, GroupsStoredForAnotherFaceCountAreReadAsFarAsTheyGoAndResetByAWrite)
{
    INode& node = AddPoly(Grid(2, 1));
    CreateUVClusterData(&node, 1)->shells[0]->SetGroupID(4);
    // The chunk still holds two entries, for faces 0 and 1, while shell 0 now has five faces. Its
    // three faces without an entry must not count as 0, or they would outvote the two 4s.
    MeshOf(node) = Grid(6, 1).Detach({5}).Build();

    const auto data = CreateUVClusterData(&node, 1);
    EXPECT_EQ(data->shells[0]->GetDominantGroupID(), 4);
    // This write makes the chunk anew for six faces, which also drops the 4s that shell 0 was read
    // from.
    data->shells[1]->SetGroupID(9);
    EXPECT_EQ(data->shells[0]->GetDominantGroupID(), 0);
    EXPECT_EQ(data->shells[1]->GetDominantGroupID(), 9);
}

} // namespace
