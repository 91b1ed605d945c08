#include "support/DesktopTest.h"
#include "support/Pixels.h"

#include "app/OrbitCamera.h"
#include "app/Wireframe.h"

#include <optional>

using namespace host;

namespace {

constexpr QColor selectedNodeColour(225, 230, 235);
constexpr QColor farSideColour(72, 78, 86);

class WireframeTest : public DesktopTest
{
protected:
    /// A picture of 400 by 300 pixels round `centre`.
    QImage Picture(Point3 centre, double radius)
    {
        camera = {.centre = centre, .radius = radius, .size = QSizeF(400, 300)};
        return wireframe.Picture(camera, 1);
    }

    static int Distance(QColor a, QColor b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }

    static bool IsRed(QColor pixel) { return pixel.red() > pixel.green() + 30; }

    Wireframe wireframe;
    OrbitCamera camera;
};

TEST_F(WireframeTest, OnAScreenOfTwoPixelsAPointThePictureIsSharperNotLarger)
{
    AddPoly(Grid(2, 2));
    camera.size = QSizeF(200, 100);
    const QImage sharp = wireframe.Picture(camera, 2);
    EXPECT_EQ(sharp.size(), QSize(400, 200));
    EXPECT_EQ(sharp.devicePixelRatio(), 2) << "so that it is drawn at the size of the viewport";
    EXPECT_EQ(sharp.pixelColor(399, 199), QColor(32, 34, 38)) << "the ground reaches the corner";
}

TEST_F(WireframeTest, ManySelectedFacesShowRedNotPink)
{
    INode& grid = AddPoly(Grid(37, 23));
    SelectAll(grid, SubObjectLevel::Polygon);
    const QImage picture = Picture({18.5f, 11.5f, 0}, 19.3);
    // Red over the grey of the node's edges leaves at most a pale red; anything more on the faces' outlines,
    // between the fill and the red edges, turns it pink.
    const int red = CountPixelsWhere(picture, IsRed);
    const int pink =
        CountPixelsWhere(picture, [](QColor pixel) { return IsRed(pixel) && pixel.green() > 115; });
    EXPECT_GT(red, 20000);
    EXPECT_LT(pink, red / 100);
}

TEST_F(WireframeTest, UpToFortyThousandEdgesASelectedVertexIsMarkedInDetail)
{
    // 13 by 1481 quads have exactly 40,000 edges.
    const struct
    {
        const char* scene;
        std::optional<MeshRecipe> more;
        bool inDetail;
    } scenes[] = {
        {"exactly as many edges as are drawn in detail", std::nullopt, true},
        {"one quad more", Grid(1, 1), false},
    };
    for (const auto& [name, more, inDetail] : scenes) {
        SCOPED_TRACE(name);
        scene.Replace({}, NOTIFY_SYSTEM_POST_RESET);
        INode& grid = AddPoly(Grid(13, 1481), "grid");
        ASSERT_EQ(MeshOf(grid).ENum(), 40000);
        if (more)
            AddPoly(*more, "more");
        scene.SelectNodes({&grid});
        Select(grid, SubObjectLevel::Vertex, {7});
        // A selected vertex is marked with a square of 5 pixels in detail, and of 2 without.
        const int marked = CountPixelsWhere(Picture({6.5f, 740.5f, 0}, 797.3), IsRed);
        if (inDetail)
            EXPECT_GE(marked, 20);
        else
            EXPECT_LE(marked, 6);
    }
}

TEST_F(WireframeTest, TheEdgesOfAFaceSeenEdgeOnAreOnTheNearSide)
{
    // A sheet seen from behind, slit from a to b: the sliver in the slit has two corners at a, and so no area
    // from any side. Its two long edges lie on the slit, where no other edge is drawn.
    const Point3 a(0, 0, 0), b(1.3f, 0.7f, 0);
    MeshRecipe sheet;
    sheet.points = {a, a, b, {1.1f, -0.6f, 0}, {0.2f, 0.9f, 0}};
    sheet.uvs = sheet.points;
    sheet.faces = sheet.uvFaces = {{0, 2, 3}, {1, 4, 2}, {0, 1, 2}};
    AddPoly(sheet, "slit");
    const QImage picture = Picture({0.6f, 0.15f, 0}, 1.37);
    const QPointF middle = Projection(camera)((a + b) / 2);
    const QColor slit = LightestPixel(picture.copy(QRect(middle.toPoint() - QPoint(2, 2), QSize(5, 5))));
    EXPECT_LT(Distance(slit, selectedNodeColour), Distance(slit, farSideColour)) << slit.name().toStdString();
}

} // namespace
