/*
 * Tests selection on UV cluster data: edge loops and rings, saving and reading the mesh's
 * selection, and the lists for display. Load builds the data from a small mesh recipe, Side turns
 * a pair of mesh vertices into a UV edge index, and Walk runs an expansion and translates its
 * result back into vertex pairs. Expectations can thus be written in mesh vertices, although the
 * code under test works on UV edges. Several tests feed indices or sets that do not fit the mesh,
 * to pin down what happens at the limits.
 */
#include "support/CommandTest.h"

#include <set>

namespace {

using VertexPairs = std::set<std::pair<int, int>>;

class SelectionData : public SceneTest
{
protected:
    void Load(const MeshRecipe& recipe) { data = CreateUVClusterData(&AddPoly(recipe), 1); }

    /// The UV edge between two mesh vertices, as `face` sees it.
    int Side(int face, int a, int b) const
    {
        // On a seam, one mesh edge has a UV edge for each face, so the face decides which side is
        // returned. The edge's slot within the face picks the entry.
        return data->FaceMapUVEdges[face][data->Mesh().f[face].EdgeIndex(EdgeBetween(data->Mesh(), a, b))];
    }

    VertexPairs Walk(void (UVClusterSelectionData::*expand)(const BitArray&, BitArray&),
                     const std::vector<int>& seeds)
    {
        // Sized to the UV edges and kept in the fixture, so a test can count the UV edges found
        // after the pairs are returned.
        found = BitArray(data->uvEdges.size());
        (*data->selection.*expand)(BitsOf(found.GetSize(), seeds), found);
        VertexPairs pairs;
        found.ForEachSet(
            [&](int id) { pairs.insert(std::minmax(data->uvEdges[id].vertA, data->uvEdges[id].vertB)); });
        return pairs;
    }

    VertexPairs Loops(const std::vector<int>& seeds)
    {
        return Walk(&UVClusterSelectionData::ExpandToEdgeLoops, seeds);
    }
    VertexPairs Rings(const std::vector<int>& seeds)
    {
        return Walk(&UVClusterSelectionData::ExpandToEdgeRings, seeds);
    }

    std::unique_ptr<UVClusterData> data;
    BitArray found;
};

TEST_F(SelectionData, ALoopRunsStraightAndStopsAtBordersSeamsAndPoles)
{
    Load(Grid(4, 2));
    // The second time is as the first: no walk is hindered by the one before.
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(Loops({Side(1, 6, 7), Side(3, 8, 9)}), (VertexPairs{{5, 6}, {6, 7}, {7, 8}, {8, 9}}));
    // An edge on the border stays alone, although its row continues on both sides.
    EXPECT_EQ(Loops({Side(1, 1, 2)}), (VertexPairs{{1, 2}}));
    // Detaching the last column puts a seam through vertex 8, where the loop now ends.
    Load(Grid(4, 2).Detach({3, 7}));
    EXPECT_EQ(Loops({Side(1, 6, 7)}), (VertexPairs{{5, 6}, {6, 7}, {7, 8}}));
    Load(Pole(5));
    EXPECT_EQ(Loops({Side(0, 0, 1)}), (VertexPairs{{0, 1}}));
}

TEST_F(SelectionData, ARingCrossesQuadsButNoSeam)
{
    Load(CutTube(4, 1));
    // Four vertex pairs stand for five UV edges, since the edge at the cut is found from both
    // sides.
    EXPECT_EQ(Rings({Side(1, 2, 6)}), (VertexPairs{{0, 4}, {1, 5}, {2, 6}, {3, 7}}));
    EXPECT_EQ(found.NumberSet(), 5) << "both sides of the seam end the ring";

    // The seam runs along edge 2-7. Seeded from face 1 the ring goes left to 0-5, and from face 2
    // it goes right to 4-9.
    Load(Grid(4, 1).Detach({2, 3}));
    EXPECT_EQ(Rings({Side(1, 2, 7)}), (VertexPairs{{0, 5}, {1, 6}, {2, 7}}));
    EXPECT_EQ(Rings({Side(2, 2, 7)}), (VertexPairs{{2, 7}, {3, 8}, {4, 9}}));
    Load(Pole(4));
    EXPECT_EQ(Rings({Side(0, 0, 1)}), (VertexPairs{{0, 1}}));
}

TEST_F(SelectionData, ASeedThatIsNoUVEdgeWalksNowhere)
{
    // The far side of a dead face is an edge that no live face uses, and so has no UV edge.
    INode& node = AddPoly(Grid(3, 3));
    MeshOf(node).f[8].SetFlag(MN_DEAD);
    data = CreateUVClusterData(&node, 1);
    const auto isUnused = [](const UVEdge& edge) { return edge.face < 0; };
    const int unused =
        static_cast<int>(std::ranges::find_if(data->uvEdges, isUnused) - data->uvEdges.begin());
    // Guards the search: without an unused edge, the third seed would merely repeat the second.
    ASSERT_LT(unused, data->uvEdges.size());
    // A border edge, whose loop is itself, so the picked list has exactly one entry to preserve.
    const int picked = Side(0, 0, 1);
    for (const int seed : {-1, data->uvEdges.size(), unused}) {
        Tab<int> loop, ring;
        data->selection->GetEdgeLoop(seed, loop);
        data->selection->GetEdgeRing(seed, ring);
        // A seed that cannot be walked from is returned as the sole entry, even -1.
        EXPECT_THAT(loop, testing::ElementsAre(seed));
        EXPECT_THAT(ring, testing::ElementsAre(seed));

        data->selection->PickEdgeLoop(picked);
        // The earlier pick must survive this one.
        data->selection->PickEdgeLoop(seed);
        const UBuffer& list = (*data->selection)[ElementKind::Edge].picked;
        EXPECT_THAT(std::vector(list.begin(), list.end()), testing::ElementsAre(picked)) << "picks nothing";
    }
}

TEST_F(SelectionData, TheMeshSavesTakeTheMeshsSelectionAndOnlyFacesAtBothLevelsInTheOwnersSizes)
{
    Load(Grid(3, 1));
    UVClusterSelectionData& selection = *data->selection;
    const std::pair<SubObjectLevel, void (UVClusterSelectionData::*)()> saves[] = {
        {SubObjectLevel::Vertex, &UVClusterSelectionData::SaveMeshVertexSelection},
        {SubObjectLevel::Edge, &UVClusterSelectionData::SaveMeshEdgeSelection},
        {SubObjectLevel::Polygon, &UVClusterSelectionData::SaveMeshFaceSelection},
    };
    // A mesh that has lost elements outside the history still gives sets that a gesture can build on.
    for (const bool shrunk : {false, true}) {
        // The intact pass must come first: the mesh shrinks from three faces to two while data
        // keeps its old counts.
        if (shrunk)
            MeshOf(*data->node) = Grid(2, 1).Build();
        for (const auto& [level, save] : saves) {
            const ElementKind kind = *SelectionModeAt(level);
            Select(*data->node, level, {1});
            (selection.*save)();
            const SelectionSets& saved = selection[kind].saved;
            EXPECT_THAT(IndicesOf(saved.mesh), testing::ElementsAre(1));
            // The saved set takes its size from the current set, not from the shrunken mesh, so
            // the two can be combined.
            EXPECT_EQ(saved.mesh.GetSize(), selection[kind].current.mesh.GetSize()) << shrunk;
            // Saving a vertex or edge selection leaves the UV set empty; a face is saved in both.
            EXPECT_EQ(saved.uv.NumberSet(), kind == ElementKind::Face ? 1 : 0);
        }
        EXPECT_EQ(selection[ElementKind::Face].saved.uv.GetSize(), 3) << shrunk;
    }
}

TEST_F(SelectionData, NoElementBeyondTheOwnersIsDrawn)
{
    Load(Grid(2, 1));
    // The counts stand in the order vertex, edge, face. Valid indices run from 0 to count - 1, so
    // -1 and the count itself are the nearest failures.
    const PerKind<int> counts{{data->uvVertexCount, data->uvEdges.size(), data->faceCount}};
    for (const ElementKind kind : allElementKinds)
        for (const int element : {-1, counts[kind]}) {
            Buffer drawList(8);
            EXPECT_THROW(data->selection->AppendDrawIndices(kind, element, drawList), std::out_of_range);
            // The check comes before any output, so a refused element leaves no partial indices
            // behind.
            EXPECT_TRUE(drawList.empty());
        }
}

TEST_F(SelectionData, TheDisplayLeavesOutElementsBeyondTheBuiltMesh)
{
    Load(Grid(2, 1));
    UVClusterSelectionData& selection = *data->selection;
    // With two faces the set holds 1, 2 and 4, of which just 1 exists.
    selection.SetDisplayFaces(BitsOf(data->faceCount + 3, {1, data->faceCount, data->faceCount + 2}));
    const Buffer& faces = selection[ElementKind::Face].displayList;
    EXPECT_THAT(std::vector(faces.begin(), faces.end()), testing::ElementsAre(1));
    // One quad takes six indices, as many as two triangles.
    EXPECT_EQ(selection[ElementKind::Face].displayDrawList.size(), 6);
    selection.SetDisplayVerticesFromMeshVertices(BitsOf(data->vertexCount + 1, {0, data->vertexCount}));
    EXPECT_EQ(selection[ElementKind::Vertex].displayList.size(), 1);
    // The sole edge given lies beyond the mesh, so the list ends up empty.
    selection.SetDisplayEdgesFromMeshEdges(BitsOf(data->edgeCount + 1, {data->edgeCount}));
    EXPECT_TRUE(selection[ElementKind::Edge].displayList.empty());
}

// As a selection saved before the mesh grew: what lies beyond the set is deselected, not kept.
TEST_F(SelectionData, ASelectionGivenToTheMeshReplacesAllOfItsOwn)
{
    MNMesh& mesh = MeshOf(AddPoly(Grid(3, 1)));
    for (const ElementKind kind : allElementKinds) {
        SetMeshSelection(mesh, kind, BitsOf(16, {0, 1, 2}));
        // This set has room for elements 0 and 1 only. Element 0 is cleared by its bit, and
        // element 2 because the set does not reach it.
        SetMeshSelection(mesh, kind, BitsOf(2, {1}));
        EXPECT_THAT(IndicesOf(GetMeshSelection(mesh, kind)), testing::ElementsAre(1))
            << static_cast<int>(kind);
    }
}

TEST_F(SelectionData, ASeamStaysSelectedWhileEitherSideIs)
{
    constexpr ElementKind edge = ElementKind::Edge;
    // Turned to start at the seam, the first face gives its side of the seam the first UV edge.
    MeshRecipe fromSeam = Grid(2, 1).Detach({1});
    // Points and UVs must be turned alike, or the corners of the two would no longer match.
    std::ranges::rotate(fromSeam.faces[0], fromSeam.faces[0].begin() + 1);
    std::ranges::rotate(fromSeam.uvFaces[0], fromSeam.uvFaces[0].begin() + 1);
    Load(fromSeam);
    // Makes sure that this case covers a seam side whose index is 0.
    ASSERT_EQ(Side(0, 1, 4), 0);
    for (const MeshRecipe& mesh : {Grid(2, 1).Detach({1}), fromSeam})
        for (const int firstFace : {0, 1}) {
            Load(mesh);
            UVClusterSelectionData& selection = *data->selection;
            const int seam = EdgeBetween(data->Mesh(), 1, 4);
            Select(*data->node, SubObjectLevel::Edge, {seam});

            selection.ReadFromMesh(edge);
            EXPECT_THAT(IndicesOf(selection[edge].displaySet),
                        testing::ElementsAre(Side(0, 1, 4), Side(1, 1, 4)));
            // Both sides are drawn, each as a line with two ends.
            EXPECT_EQ(selection[edge].displayDrawList.size(), 4);
            selection.Remove(edge, Side(firstFace, 1, 4));
            // The mesh has one edge for both sides, so it stays selected until the second side is
            // removed too.
            EXPECT_TRUE(selection[edge].current.mesh[seam]) << firstFace;
            selection.Remove(edge, Side(1 - firstFace, 1, 4));
            EXPECT_FALSE(selection[edge].current.mesh[seam]) << firstFace;
        }
}

} // namespace
