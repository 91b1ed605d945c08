/*
 * Runs a whole job from end to end in a separate host process. EggObj writes a closed model as OBJ
 * text, and a script cuts, unfolds, packs, groups, saves and reopens it. The test then judges the
 * printed output, compares the two saved files, and parses the first one again to measure its
 * shells. VertexAt ties these together, for both the model and the edges named in the script take
 * their numbers from it.
 */
#include "support/ExactShapes.h"
#include "support/HostProcess.h"
#include "support/SceneTest.h"

#include "app/ObjFile.h"

#include <numbers>
#include <sstream>

namespace {

constexpr int around = 16;
constexpr int rings = 9;

/// The vertices of the rings come first, from the top, and then the two poles.
int VertexAt(int ring, int step)
{
    // Numbers count from 0: the rings take 0 to 143, the top pole 144 and the bottom pole 145. The
    // remainder closes each ring, so step 16 is step 0 again.
    return ring < 0 ? rings * around : ring == rings ? rings * around + 1 : ring * around + step % around;
}

/// A closed egg without UVs, and so without seams.
std::string EggObj()
{
    std::ostringstream obj;
    for (int ring = 0; ring < rings; ++ring)
        for (int step = 0; step < around; ++step) {
            // Ring 0 lies at 18 degrees from the top and ring 8 at 162, so no ring shrinks onto a
            // pole.
            const double down = std::numbers::pi * (ring + 1) / (rings + 1);
            const double turn = 2 * std::numbers::pi * step / around;
            obj << "v " << std::sin(down) * std::cos(turn) << ' ' << std::sin(down) * std::sin(turn) << ' '
                << 1.4 * std::cos(down) << '\n';
        }
    obj << "v 0 0 1.4\nv 0 0 -1.4\n";
    for (int ring = -1; ring < rings; ++ring)
        for (int step = 0; step < around; ++step) {
            std::vector<int> corners{VertexAt(ring, step + 1), VertexAt(ring, step), VertexAt(ring + 1, step),
                                     VertexAt(ring + 1, step + 1)};
            // Next to a pole two neighbouring corners are the same vertex. Dropping one turns the
            // quad into a triangle; unique suffices because the equal corners are adjacent.
            corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
            obj << 'f';
            // OBJ counts vertices from 1.
            for (const int corner : corners)
                obj << ' ' << corner + 1;
            obj << '\n';
        }
    return obj.str();
}

std::string Edge(int a, int b)
{
    return ' ' + std::to_string(a) + '-' + std::to_string(b);
}

TEST(ArtistsJob, AClosedModelIsCutUnfoldedPackedSavedAndReopened)
{
    // Two loops take off the caps, and a cut between them opens the band.
    std::string cutAcross;
    // Four edges, from ring 2 down to ring 6, join the two loops.
    for (int ring = 2; ring < 6; ++ring)
        cutAcross += Edge(VertexAt(ring, 0), VertexAt(ring + 1, 0));
    // One edge of ring 2 and one of ring 6 grow into the loops. The cuts must precede the
    // unfolding, as a closed surface cannot be laid flat. The group is set before the save so that
    // the reopened file can be asked for it.
    const std::string script = R"(
        open "egg.obj"
        select nodes all
        level 2
        KVZellInterface.OpenHalvex()
        select edges)" + Edge(VertexAt(2, 0), VertexAt(2, 1)) +
                               Edge(VertexAt(6, 0), VertexAt(6, 1)) + R"(
        KVZellInterface.SelectEdgeLoops()
        KVZellInterface.BreakEdges()
        select edges)" + cutAcross +
                               R"(
        KVZellInterface.BreakEdges()
        level 4
        select faces all
        KVZellInterface.PerformHarmonicCircle()
        KVZellInterface.PerformARAP()
        KVZellInterface.PerformARAP()
        KVZellInterface.PerformARAP()
        KVZellInterface.TexelDensity = 280
        KVZellInterface.NormalizeUVShells()
        KVZellInterface.PackerPadding = 4
        KVZellInterface.PackUVShells()
        KVZellInterface.GroupID = 7
        select faces 0
        KVZellInterface.GroupClusters()
        save "done.obj"
        open "done.obj"
        select nodes all
        KVZellInterface.SelectByGroupID()
        print faces
        save "again.obj"
    )";

    HostProcess process;
    process.withDisplay = true;
    process.folder.Write("egg.obj", EggObj());
    const HostResult result = process.RunScript(script);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, testing::HasSubstr("Clusters packed: 3\nTime Elapsed: "));
    // The cap is three rows of 16 faces, numbers 0 to 47, so the list must end before the band
    // begins at 48.
    EXPECT_THAT(result.out, testing::EndsWith(" 45 46 47\n")) << "the top cap keeps its group in the file";
    EXPECT_EQ(process.folder.Read("again.obj"), process.folder.Read("done.obj"));

    const host::ObjScene reopened = host::ParseObj(process.folder.Read("done.obj"), "done.obj");
    INode& egg = *reopened.nodes.at(0);
    const auto data = CreateUVClusterData(&egg, 1);
    ASSERT_EQ(data->shells.size(), 3);
    EXPECT_EQ(CountFolds(egg), 0);
    for (int i = 0; i < 3; ++i) {
        const UVCluster& shell = *data->shells[i];
        // The density was set before the packing, so this also shows that packing kept the scale.
        EXPECT_NEAR(shell.GetTexelDensity(2048), 280, 0.1);
        EXPECT_TRUE(shell.bounds.min.x >= 0 && shell.bounds.min.y >= 0 && shell.bounds.max.x <= 1 &&
                    shell.bounds.max.y <= 1);
        // The remainder pairs 0 with 1, 1 with 2 and 2 with 0, which covers all pairs. The script
        // asked for a padding of 4.
        EXPECT_GE(Gap(shell, *data->shells[(i + 1) % 3], 512, 4), 3.75);
    }
}

} // namespace
