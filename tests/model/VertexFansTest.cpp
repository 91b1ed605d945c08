/*
 * Checks the walk that sorts the corners round each vertex into fans, and the clean-up that splits
 * map vertices shared by more than one fan. The fan test walks every vertex of a random mesh,
 * numbers the fans and then goes over the corners again to see that no two neighbours were parted
 * needlessly. The clean-up tests compare the UV of each corner before and after, since a split may
 * add map vertices but must not move anything. They collect cluster data anew for each call, so
 * that each run starts from the map as the last one left it.
 */
#include "support/SceneTest.h"
#include "support/UVChecks.h"

#include "model/VertexFans.h"

#include <map>

namespace {

using VertexFansTest = SceneTest;

/// Two cones that meet at their tips: the faces round vertex 0 are two closed rings.
MeshRecipe Hourglass()
{
    // Both cones are rewired in the mesh faces alone; uvFaces keep their own vertices, so the tips
    // stay apart in the map.
    MeshRecipe mesh = Pole(4).Append(Pole(4));
    for (std::vector<int>& face : mesh.faces)
        face[0] = 0;
    return mesh;
}

/// Expects each corner in exactly one fan, which it shares with its neighbour unless a separator parts them.
void ExpectMaximalFans(const MNMesh& mesh, const BitArray& separators)
{
    FanWalker walker(mesh, separators);
    const CornerTable table(mesh);
    // Fans are numbered across the whole mesh, so equal numbers mean the same fan and not just the
    // same vertex.
    std::map<std::pair<int, int>, int> fanOf;
    int fans = 0;
    for (int vertex = 0; vertex < mesh.VNum(); ++vertex)
        for (const Fan& fan : walker.Walk(vertex, -1).Fans) {
            ++fans;
            int ends = 0;
            for (const Corner corner : fan) {
                EXPECT_EQ(table.VertexOf(corner), vertex);
                // emplace reports false for a corner already stored, which catches one that turns
                // up in two fans or twice in one.
                EXPECT_TRUE(fanOf.emplace(std::pair(corner.face, corner.index), fans).second);
                // Counts the corners where the fan cannot go on. A closed ring has none and an
                // open fan has one, at its last corner; a second would lie inside the fan.
                ends += !table.Twin(corner) || separators[table.EdgeOf(corner)];
            }
            EXPECT_LE(ends, 1) << "the fan runs across a separator";
        }
    ForEachCorner(mesh, [&](Corner corner) {
        // The assertion leaves the lambda for this corner, so the lookup with at() below is not
        // reached without an entry.
        ASSERT_TRUE(fanOf.contains({corner.face, corner.index}));
        const Corner next = table.NextInFan(corner);
        if (next && !separators[table.EdgeOf(next)]) {
            EXPECT_EQ(fanOf.at({next.face, next.index}), fanOf.at({corner.face, corner.index}));
        }
    });
}

TEST_F(VertexFansTest, EveryCornerIsInOneMaximalFanOnAnyMesh)
{
    std::mt19937 random(3);
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        MNMesh mesh = HostileMesh(random, 20).Append(Hourglass()).Append(Grid(3, 3)).Build();
        mesh.f[static_cast<int>(random() % mesh.FNum())].SetFlag(MN_DEAD);
        // About one edge in four becomes a separator, so fans end at separators as well as at
        // borders.
        ExpectMaximalFans(mesh, EdgesWhere(mesh, [&](int) { return random() % 4 == 0; }));
    }
}

TEST_F(VertexFansTest, CleanUpSplitsEveryBowTieAndMovesNoUV)
{
    std::mt19937 random(4);
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        // Taking faces 2 and 1 out of the four leaves 0 and 3, which touch at the centre vertex.
        // That gives every trial at least one bow tie, so the first clean-up has work to do and
        // returns false. The higher index goes first because removing it does not shift the lower
        // one.
        INode& node = AddPoly(HostileMesh(random, 20).Append(Grid(2, 2).RemoveFace(2).RemoveFace(1)));
        const std::vector<UVVert> before = CornerUVs(MapOf(node));
        EXPECT_FALSE(CreateUVClusterData(&node, 1)->CleanUpUVs(true));
        EXPECT_EQ(CornerUVs(MapOf(node)), before);
        EXPECT_TRUE(CreateUVClusterData(&node, 1)->CleanUpUVs(true));
    }
}

TEST_F(VertexFansTest, CleanUpSplitsASharedInnerVertexOnlyWhenAskedAndOpensNoSeam)
{
    // Two neighbouring inner vertices share a map vertex, so two faces use it twice.
    MeshRecipe mesh = Grid(3, 2);
    for (std::vector<int>& face : mesh.uvFaces)
        std::ranges::replace(face, 6, 5);
    INode& node = AddPoly(mesh);
    const MNMap before = MapOf(node);

    EXPECT_TRUE(CreateUVClusterData(&node, 1)->CleanUpUVs(false));
    EXPECT_EQ(MapOf(node), before);

    EXPECT_TRUE(CreateUVClusterData(&node, 1)->CleanUpUVs(true));
    EXPECT_EQ(CornerUVs(MapOf(node)), CornerUVs(before));
    const auto data = CreateUVClusterData(&node, 1);
    // The grid has 4 x 3 = 12 vertices, and the map used 11 of them after the merge, so exactly
    // one was added.
    EXPECT_EQ(data->shells[0]->uvVertices.size(), 12);
    EXPECT_TRUE(data->shells[0]->seamEdges.empty());
}

} // namespace
