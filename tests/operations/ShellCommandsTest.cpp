/*
 * Runs commands by name on small meshes that hold several UV shells, and compares the resulting
 * settings, map or smoothing groups with values worked out by hand. Each test builds its mesh from
 * recipes, fills in the shared settings, selects faces where the scope matters, and calls the
 * command. The settings have to be in place before the call, since the command is given nothing
 * but its name.
 */
#include "support/CommandTest.h"
#include "support/UVChecks.h"

namespace {

using ShellCommandsTest = CommandTest;

/// Shells with densities of 0.29 and 0.61 on a texture of one pixel, off the diagonal, and one without any.
MeshRecipe ThreeDensities()
{
    // This strip is a line in space, so its faces have no area to divide by and its density is not
    // finite.
    const MeshRecipe line = Surface(1, 1, [](float s, float) { return Point3(s, 0, 0); });
    return Grid(1, 1).PlaceUVs(0.29f, {}).Append(Grid(1, 1).PlaceUVs(0.61f, {1.1f, 0.7f})).Append(line);
}

TEST_F(ShellCommandsTest, TheMeasuredDensityIsTheMeanOfTheFiniteOnesInScope)
{
    INode& node = AddPoly(ThreeDensities());
    settings.textureSize = 9;
    // No selection measures the whole object, (0.29 + 0.61) / 2 = 0.45 per pixel; face 2 alone has
    // no finite density, so the 77 set beforehand stays.
    const std::pair<std::vector<int>, float> cases[] = {{{}, 9 * 0.45f}, {{1}, 9 * 0.61f}, {{2}, 77}};
    for (const auto& [faces, density] : cases) {
        Select(node, SubObjectLevel::Polygon, faces);
        settings.texelDensity = 77;
        Call("GetTexelDensityValue");
        EXPECT_FLOAT_EQ(settings.texelDensity, density);
    }
    EXPECT_TRUE(theHold.UndoNames().empty());
}

TEST_F(ShellCommandsTest, NormalizeScalesAboutEachCentreUnlessThereIsNoFiniteScale)
{
    INode& node = AddPoly(ThreeDensities());
    const MNMap before = MapOf(node);
    settings.texelDensity = 13.7f;
    // A texture of no size makes the wanted density 13.7 / 0, so no shell may change.
    settings.textureSize = 0;
    Call("NormalizeUVShells");
    EXPECT_EQ(MapOf(node), before);

    settings.textureSize = 9;
    ExpectUndoable(node, "Set Texel Density", [] { Call("NormalizeUVShells"); });
    for (int shell = 0; const Point2 centre : {Point2(0.145f, 0.145f), Point2(1.405f, 1.005f)}) {
        const ShellMeasures measures(node, shell++);
        EXPECT_FLOAT_EQ(measures.density, 13.7f / 9);
        EXPECT_THAT(measures.box.Centre(), IsNear(centre));
    }
    EXPECT_EQ(MapOf(node).v.back(), before.v.back());
}

TEST_F(ShellCommandsTest, SmoothingIsHardAtShellBordersAndAboveTheAngleOnly)
{
    INode& node = AddPoly(Grid(3, 3).Detach({1, 4}).Detach({8}).Append(Box()).Append(CutTube(4, 2)));
    MNMesh& mesh = MeshOf(node);
    // All 32 groups on each face make every inner edge smooth at first, so a hard edge must come
    // from the command.
    for (MNFace& face : mesh.f)
        face.smGroup = ~0u;
    Select(node, SubObjectLevel::Polygon, {2, 3});
    const auto data = CreateUVClusterData(&node, 1);
    const auto shellOf = [&](int face) {
        return std::ranges::find_if(data->shells, [&](const auto& s) { return s->faces.contains(face); });
    };

    for (const float degrees : {30.f, 100.f}) {
        settings.smoothAngle = degrees;
        ExpectUndoable(node, "Smoothing Group Changed", [] { Call("SmoothByUVShells"); });
        for (int i = 0; i < mesh.ENum(); ++i) {
            const MNEdge& edge = mesh.e[i];
            if (edge.IsOpen())
                continue;
            // Edges here count as flat or bent by no more than 90 degrees: 30 keeps just the flat
            // ones smooth, 100 all within a shell.
            const bool smooth =
                shellOf(edge.f1) == shellOf(edge.f2) && (degrees > 90 || mesh.EdgeAngle(i) < 1);
            EXPECT_EQ((mesh.f[edge.f1].smGroup & mesh.f[edge.f2].smGroup) != 0, smooth) << "edge " << i;
        }
    }
    EXPECT_THAT(Selected(node, SubObjectLevel::Polygon), testing::ElementsAre(2, 3));

    AddPoly(Box());
    theHold.Flush();
    Call("SmoothByUVShells");
    EXPECT_EQ(theHold.UndoNames().size(), 2u) << "one entry an object";
}

} // namespace
