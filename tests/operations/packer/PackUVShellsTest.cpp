#include "operations/OperationFrame.h"
#include "operations/packer/UVPackerNode.h"

#include "support/ExactShapes.h"
#include "support/IrregularShells.h"
#include "support/ViewTest.h"

#include <climits>
#include <numeric>

using testing::MatchesRegex;

namespace {

/// One polygon with these UVs, whatever they are.
MeshRecipe Polygon(const std::vector<Point2>& uvs)
{
    MeshRecipe mesh{{}, {}, {{}}, {{}}};
    for (int i = 0; i < std::ssize(uvs); ++i) {
        mesh.points.emplace_back(static_cast<float>(i), static_cast<float>(i * i), 0);
        mesh.uvs.emplace_back(uvs[i].x, uvs[i].y, 0.5f);
        mesh.faces[0].push_back(i);
    }
    mesh.uvFaces = mesh.faces;
    return mesh;
}

MeshRecipe Rectangle(Point2 min, Point2 max)
{
    return Polygon({min, {max.x, min.y}, max, {min.x, max.y}});
}

/// Irregular shells, and those that a rasteriser is apt to miss.
MeshRecipe AwkwardShells(int count, float fill)
{
    MeshRecipe folded = Grid(2, 1).PlaceUVs(0.08f, {});
    folded.uvs[2].x = folded.uvs[5].x = 0.02f;
    // Quads whose neighbour, on either side, is drawn together onto their shared edge, which so borders the
    // shell.
    MeshRecipe flattenedRight = Grid(2, 1).PlaceUVs(0.08f, {});
    flattenedRight.uvFaces[1] = {1, 1, 4, 4};
    MeshRecipe flattenedLeft = Grid(2, 1).PlaceUVs(0.08f, {});
    flattenedLeft.uvFaces[0] = {1, 1, 4, 4};
    return IrregularShells(count, fill)
        .Append(folded)
        .Append(flattenedRight)
        .Append(flattenedLeft)
        .Append(Grid(3, 3).RemoveFace(4).PlaceUVs(0.15f, {-3000, 2000}))
        .Append(Polygon({{0, 0}, {0.003f, 0}, {0.05f, 0.2f}}))
        .Append(Polygon({{0, 0}, {0.0625f, 0.03125f}, {0.125f, 0.0625f}}))
        .Append(Rectangle({5, 5}, {5, 5}));
}

class PackUVShellsTest : public ViewTest
{
protected:
    PackUVShellsTest() { settings.packSelected = false; }

    static INode& Load(const MeshRecipe& mesh)
    {
        INode& node = AddPoly(mesh);
        OpenTool();
        return node;
    }

    /// Selects the faces from `first` on, and makes the others obstacles.
    void SelectFrom(INode& node, int first)
    {
        std::vector<int> faces(MeshOf(node).FNum() - first);
        std::iota(faces.begin(), faces.end(), first);
        Select(node, SubObjectLevel::Polygon, faces);
        scene.DeliverEvents();
        settings.packSelected = true;
    }

    static ClusterList Shells() { return CollectAllClusters(GetHalvexView()->CollectClusterData()); }

    void Pack(int placed, int unplaced = 0)
    {
        listener.clear();
        Call("PackUVShells");
        std::string lines = "Clusters packed: " + std::to_string(placed) + "\n";
        if (unplaced > 0)
            lines += "Clusters that did not fit: " + std::to_string(unplaced) + "\n";
        EXPECT_THAT(listener, MatchesRegex(lines + "Time Elapsed: [0-9]+\n"));
    }

    /// Every shell but the first `fixed` lies in the unit square, and keeps the padding from all others.
    void ExpectSoundLayout(int fixed = 0)
    {
        const ClusterList shells = Shells();
        const double padding = std::max(1, settings.packerPadding);
        for (int i = fixed; i < shells.size(); ++i) {
            const UVBox& box = shells[i]->bounds;
            EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= 1 && box.max.y <= 1) << i;
            for (int j = 0; j < i; ++j)
                ASSERT_GE(Gap(*shells[i], *shells[j], settings.packerResolution, padding), padding - 0.25)
                    << "shells " << i << " and " << j;
        }
    }

    /// How far, on average, each shell stands beyond the padding from the nearest shell below it or from the
    /// square's lower edge, in pixels: each rests on the lowest row where it fits.
    double MeanSlack() const
    {
        const ClusterList shells = Shells();
        const int resolution = settings.packerResolution;
        const double padding = std::max(1, settings.packerPadding);
        double sum = 0;
        for (const UVCluster* shell : shells) {
            double rest = shell->bounds.min.y * resolution + padding;
            for (const UVCluster* other : shells)
                if (other->bounds.min.y < shell->bounds.min.y)
                    rest = std::min(rest, Gap(*shell, *other, resolution, rest));
            sum += rest - padding;
        }
        return sum / static_cast<double>(shells.size());
    }
};

struct PaddingCase
{
    int padding;
    int resolution;
    int irregularShells;
    float fill;

    friend void PrintTo(const PaddingCase& test, std::ostream* out) { *out << "padding " << test.padding; }
};

class PackPaddingTest : public PackUVShellsTest, public testing::WithParamInterface<PaddingCase>
{
protected:
    PackPaddingTest()
    {
        settings.packerPadding = GetParam().padding;
        settings.packerResolution = GetParam().resolution;
    }

    const MeshRecipe shells = AwkwardShells(GetParam().irregularShells, GetParam().fill);
    const int count = GetParam().irregularShells + 7;
};

// The last padding is wider than drivers draw lines and points.
INSTANTIATE_TEST_SUITE_P(Paddings, PackPaddingTest,
                         testing::Values(PaddingCase{-3, 100, 20, 0.2f}, PaddingCase{0, 257, 150, 0.4f},
                                         PaddingCase{1, 333, 150, 0.4f}, PaddingCase{6, 600, 100, 0.3f},
                                         PaddingCase{17, 777, 40, 0.2f}, PaddingCase{63, 1000, 20, 0.1f},
                                         PaddingCase{270, 2047, 3, 0.01f}));

/// The far corner of an obstacle, which leaves the square as far as the float range allows, and its last.
struct FarOffCase
{
    Point2 corner;
    Point2 last;

    friend void PrintTo(const FarOffCase& test, std::ostream* out)
    {
        *out << "corners (" << test.corner.x << ", " << test.corner.y << ") and (" << test.last.x << ", "
             << test.last.y << ")";
    }
};

class PackBesideFarOffTest : public PackUVShellsTest, public testing::WithParamInterface<FarOffCase>
{};

INSTANTIATE_TEST_SUITE_P(Corners, PackBesideFarOffTest,
                         testing::Values(FarOffCase{{4e9f, 4e7f}, {0, 0.45f}},
                                         FarOffCase{{3e38f, 3e36f}, {0, 0.45f}},
                                         FarOffCase{{3e38f, 3e36f}, {3e38f, 3e38f}},
                                         // Back along the diagonal, which meets the drawn part of the
                                         // plane at its very corners.
                                         FarOffCase{{3e38f, 3e38f}, {0, 0}},
                                         // Back along a row, on which the shell comes to rest.
                                         FarOffCase{{3e38f, 0.3f}, {0, 0.3f}},
                                         // Down a column, against which it rests.
                                         FarOffCase{{0.3f, 3e38f}, {0.3f, 0.2f}}));

} // namespace

TEST_P(PackPaddingTest, KeepsShellsApartAndUndoesInOneStep)
{
    INode& node = Load(shells);
    ExpectUndoable(node, "UV Packed", [&] {
        Pack(count);
        ExpectSoundLayout();
    });
}

// Beside the square the obstacles lie nearly a padding away, so that only their outlines reach in.
TEST_P(PackPaddingTest, KeepsClearOfObstaclesInAndBesideTheSquare)
{
    const float near = 0.9f * static_cast<float>(std::max(1, settings.packerPadding)) /
                       static_cast<float>(settings.packerResolution);
    const MeshRecipe obstacles = Polygon({{0.3f, 0.1f}, {0.45f, 0.15f}, {0.33f, 0.3f}})
                                     .Append(Polygon({{-50, 0}, {-near, 0.02f}, {-50, 1}}))
                                     .Append(Rectangle({0.1f, -1}, {0.9f, -near}))
                                     .Append(Rectangle({1 - near / 2, 0.05f}, {1e30f, 0.6f}));
    INode& node = Load(MeshRecipe(obstacles).Append(shells));
    SelectFrom(node, 4);

    Pack(count);
    ExpectSoundLayout(4);
    EXPECT_TRUE(std::equal(obstacles.uvs.begin(), obstacles.uvs.end(), MapOf(node).v.begin()));
}

// The obstacle's edges run from (0, 0.2) across the square to a corner whose pixel is beyond any float. The
// shell is placed on the lowest row that the obstacle leaves free, so it lies close by.
TEST_P(PackBesideFarOffTest, KeepsClearOfTheObstaclesTrueShapeAndCloseToIt)
{
    const MeshRecipe obstacles =
        Rectangle({0, 0}, {1, 0.2f}).Append(Polygon({{0, 0.2f}, GetParam().corner, GetParam().last}));
    INode& node = Load(MeshRecipe(obstacles).Append(Rectangle({2, 2}, {2.2f, 2.2f})));
    SelectFrom(node, 2);

    Pack(1);
    ExpectSoundLayout(2);
    EXPECT_LT(Gap(*Shells()[2], *Shells()[1], settings.packerResolution, INFINITY),
              settings.packerPadding + 2);
}

// Each obstacle has all its corners far beyond the picture, so that only the part clipped to it is drawn. The
// two leave free the part of the square left of 0.5 and below 0.75, which holds four by seven of the squares.
TEST_F(PackUVShellsTest, FillsWhatObstaclesWithFarOffCornersLeaveFree)
{
    MeshRecipe mesh = Polygon({{0.5f, -1e9f}, {1e9f, 0.5f}, {0.5f, 1e9f}})
                          .Append(Polygon({{-1e9f, 0.75f}, {1e9f, 0.75f}, {0, 1e9f}}));
    for (int i = 0; i < 29; ++i)
        mesh.Append(Rectangle({3, 3}, {3.1f, 3.1f}));
    INode& node = Load(mesh);
    SelectFrom(node, 2);

    Pack(28, 1);
    // The square that does not fit goes to the origin, where a placed one lies too. All other squares keep
    // apart, whichever of them that one is.
    const ClusterList shells = Shells();
    const double padding = settings.packerPadding;
    std::vector<std::pair<int, int>> touching;
    for (int i = 2; i < 31; ++i) {
        const UVBox& box = shells[i]->bounds;
        EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= 0.5f && box.max.y <= 0.75f) << i;
        for (int j = 2; j < i; ++j)
            if (Gap(*shells[i], *shells[j], settings.packerResolution, padding) < padding - 0.25)
                touching.emplace_back(j, i);
    }
    ASSERT_EQ(touching.size(), 1u);
    for (const int square : {touching[0].first, touching[0].second})
        EXPECT_EQ(shells[square]->bounds.min, Point2(0, 0)) << square;
}

// The images share sheets, so a mark that is too far from its shell is a neighbour's. A pixel that the
// padding comes within half a pixel of is taken, round the corners too, or a neighbour's padding could reach
// it.
TEST_P(PackPaddingTest, ImagesHoldTheirOwnShellAndItsPaddingOnly)
{
    Load(shells);
    const PackerGrid grid(settings.packerResolution, settings.packerPadding);
    std::vector<UVPackerNode*> nodes;
    for (UVCluster* shell : Shells())
        nodes.push_back(&shell->CreatePackerNode(grid));
    const Registration context = GetHalvexView()->Windows().UseOffScreenContext();
    UVPackerNode::Rasterize(nodes, grid);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});

    const double reach = grid.padding / 2.0;
    for (const UVPackerNode* node : nodes) {
        const auto triangles = TrianglesOf(*node->Cluster, grid.resolution, node->Cluster->bounds.min);
        ASSERT_EQ(std::ssize(node->Rows), node->PaddedHeight);
        for (int y = 0; y < node->PaddedHeight; ++y)
            for (int x = 0; x < node->PaddedWidth; ++x) {
                const bool occupied = std::ranges::any_of(
                    node->Rows[y].Spans, [x](PixelSpan span) { return span.start <= x && x <= span.end; });
                const double beyond = Distance(Pixel(x + 0.5 - reach, y + 0.5 - reach), triangles) - reach;
                ASSERT_TRUE(occupied ? beyond < 1.25 : beyond > 0.45) << x << ", " << y << ": " << beyond;
            }
    }
}

// The obstacle covers the whole square. Its right side lies on the very edge of the part of the plane that is
// drawn round the square, 4.5 pixels beyond it at this resolution and padding, where its clipped shape has a
// side on that edge.
TEST_F(PackUVShellsTest, AnObstacleWithASideOnTheEdgeOfWhatIsDrawnLeavesNoRoom)
{
    settings.packerResolution = 512;
    settings.packerPadding = 1;
    const float edge = 1 + 4.5f / 512;
    INode& node = Load(Polygon({{edge, 2}, {-2, 0.5f}, {edge, -1}}).Append(Rectangle({2, 2}, {2.3f, 2.3f})));
    SelectFrom(node, 1);
    Pack(0, 1);
}

TEST_F(PackUVShellsTest, FillsSixTenthsOfTheSquareAlikeOnAnyNumberOfThreads)
{
    INode& node = Load(IrregularShells(300, 0.6f));
    settings.packerNumThreads = 1;
    Pack(300);
    ExpectSoundLayout();
    // The images hug their shells by half a pixel or so, on every side: drawn any wider, the same shells take
    // a few hundredths more of the square.
    EXPECT_LT(MeanSlack(), 0.7);
    const MeshState onOneThread(node);

    Undo();
    settings.packerNumThreads = 5;
    Pack(300);
    EXPECT_EQ(MeshState(node), onOneThread);
}

TEST_F(PackUVShellsTest, PlacesLargeAndAwkwardShellsFirstAcrossObjects)
{
    INode& first = AddPoly(Rectangle({3, 3}, {3.125f, 3}).Append(Rectangle({2, 2}, {2.25f, 2.25f})));
    INode& second = Load(Polygon({{-1, -1}, {-0.75f, -1}, {-0.75f, -0.75f}}));
    settings.packSelected = true;
    settings.packerRotateToOptimal = false;
    settings.packerResolution = 64;

    Pack(3);
    EXPECT_EQ(MapOf(second).v[0], Point3(0, 0, 0.5f));
    EXPECT_EQ(MapOf(first).v[4], Point3(17 / 64.0f, 0, 0.5f));
    EXPECT_EQ(MapOf(first).v[0], Point3(34 / 64.0f, 0, 0.5f));
}

// One image is taller than the usual sheet of images, and gets a sheet of its own size; the other, with its
// padding, is as large as the square.
TEST_F(PackUVShellsTest, PlacesShellsAsLargeAsTheSquareHolds)
{
    const struct
    {
        int resolution;
        Point2 size;
    } cases[] = {{2048, {0.25f, 0.75f}}, {64, {63 / 64.0f, 63 / 64.0f}}};
    settings.packerRotateToOptimal = false;
    for (const auto& [resolution, size] : cases) {
        SCOPED_TRACE(resolution);
        CloseTool();
        scene.SelectNodes({});
        Load(Rectangle({2, 2}, Point2(2, 2) + size));
        settings.packerResolution = resolution;
        Pack(1);
        EXPECT_EQ(Shells()[0]->bounds.min, Point2(0, 0));
        EXPECT_EQ(Shells()[0]->bounds.max, size);
    }
}

TEST_F(PackUVShellsTest, TurnsShellsFlatOnlyWhenAsked)
{
    Load(Rectangle({0, 0}, {0.1f, 0.5f}));
    for (const bool turn : {false, true}) {
        settings.packerRotateToOptimal = turn;
        Pack(1);
        EXPECT_NEAR(Shells()[0]->bounds.Height(), turn ? 0.1f : 0.5f, 0.01f);
        EXPECT_EQ(Shells()[0]->bounds.min, Point2(0, 0));
    }
}

TEST_F(PackUVShellsTest, TurnsAShellRoundTheUVOriginToItsLeastHeight)
{
    Load(TenCornersRoundTheOrigin());
    settings.packerRotateToOptimal = true;
    Pack(1);
    EXPECT_NEAR(Shells()[0]->bounds.Height(), 0.1217f, 1e-4f);
}

TEST_F(PackUVShellsTest, SendsWhatDoesNotFitToTheOriginAndKeepsUVsFinite)
{
    const MeshRecipe endless = Rectangle({-3e38f, 0}, {3e38f, 1});
    INode& node = Load(MeshRecipe(endless)
                           .Append(Rectangle({2, 2}, {2.75f, 2.75f}))
                           .Append(Rectangle({4, 4}, {4.5f, 4.5f}))
                           .Append(Rectangle({1, 1}, {2, 2}))
                           .Append(Rectangle({-1e30f, 7}, {1e30f, 1e20f}))
                           .Append(Rectangle({3, 3}, {3, 3})));
    settings.packerRotateToOptimal = false;
    Pack(2, 4);
    EXPECT_TRUE(std::equal(endless.uvs.begin(), endless.uvs.end(), MapOf(node).v.begin()));
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(Shells()[i]->bounds.min, Point2(0, 0)) << i;

    // Beside the obstacle, which covers the square, not even the shell at a point fits, however wide the
    // padding.
    settings.packerRotateToOptimal = true;
    SelectFrom(node, 1);
    for (const int padding : {512, 513, INT_MAX}) {
        settings.packerPadding = padding;
        Pack(0, 5);
        EXPECT_TRUE(HasFiniteUVs(node));
    }
}

// Each image is as wide as more than half the square, and the two need one row more than it has.
TEST_F(PackUVShellsTest, PlacesSelectedShellsWithinTheSquareOnly)
{
    INode& node = Load(Rectangle({2, 2}, {2.75f, 2.49f}).Append(Rectangle({3, 3}, {3.75f, 3.49f})));
    SelectFrom(node, 0);
    settings.packerRotateToOptimal = false;
    settings.packerResolution = 63;
    Pack(1, 1);
}

TEST_F(PackUVShellsTest, MovesNothingWhenOnlySelectedShellsAreToBePackedAndThereAreNone)
{
    INode& node = Load(IrregularShells(3, 0.1f));
    const MeshState before(node);
    settings.packSelected = true;
    ExpectUndoable(node, "UV Packed", [&] { Pack(0); });
    EXPECT_EQ(MeshState(node), before);
}

TEST_F(PackUVShellsTest, MovesABowTieVertexOnceWithTheShellPlacedFirst)
{
    MeshRecipe mesh = Rectangle({2, 2}, {2.125f, 2.125f}).Append(Rectangle({2.125f, 2.125f}, {2.5f, 2.5f}));
    mesh.faces[1][0] = mesh.uvFaces[1][0] = 2;
    INode& node = Load(mesh);
    settings.packerRotateToOptimal = false;

    Pack(2);
    EXPECT_EQ(MapOf(node).v[2].XY(), Point2(0, 0));
    EXPECT_EQ(MapOf(node).v[6].XY(), Point2(0.375f, 0.375f));
}
