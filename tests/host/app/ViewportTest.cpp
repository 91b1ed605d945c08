#include "MainWindowFixture.h"

#include "support/Pixels.h"
#include "support/RealInput.h"
#include "support/ViewTest.h"

#include "app/Script.h"
#include "app/Viewport.h"
#include "sdk/scene/EditablePoly.h"

#include <QDeadlineTimer>
#include <QScreen>
#include <QTest>

#include <functional>

using namespace host;
using namespace std::chrono_literals;

namespace {

/// Draws in green what `draw` gives over the viewport, as a plugin draws into the host's viewports, and
/// counts its calls.
class Drawing : public RedrawViewsCallback
{
public:
    explicit Drawing(std::function<void(GraphicsWindow&)> lines) : draw(std::move(lines))
    {
        GetScene().RegisterRedrawViewsCallback(this);
    }
    ~Drawing() override { GetScene().UnRegisterRedrawViewsCallback(this); }

    void proc(Interface* core) override
    {
        GraphicsWindow& window = *core->GetActiveGraphicsWindow();
        window.setLineColor({0, 1, 0});
        draw(window);
        ++calls;
    }

    int calls = 0;

private:
    std::function<void(GraphicsWindow&)> draw;
};

/// Draws a green line and a blue one across the test's grid.
struct Overlay final : Drawing
{
    Overlay()
        : Drawing([](GraphicsWindow& window) {
              window.polyline(std::array{Point3(0, 0, 0), Point3(2, 2, 0)});
              window.setLineColor({0, 0, 1});
              window.polyline(std::array{Point3(0, 2, 0), Point3(2, 0, 0)});
          })
    {}
};

class ViewportTest : public MainWindowFixture
{
protected:
    static bool IsNear(QColor found, QColor wanted)
    {
        return std::abs(found.red() - wanted.red()) <= 2 && std::abs(found.green() - wanted.green()) <= 2 &&
               std::abs(found.blue() - wanted.blue()) <= 2;
    }

    /// The pixels of the viewport that `isCounted`.
    int CountPixelsWhere(const std::function<bool(QColor)>& isCounted) const
    {
        return ::CountPixelsWhere(Find<Viewport>().grab().toImage(), isCounted);
    }

    /// The pixels of the viewport within a few steps of `colour` in each channel.
    int CountPixels(QColor colour) const
    {
        return CountPixelsWhere([&](QColor found) { return IsNear(found, colour); });
    }

    /// The pixels of the viewport in which one of red (0), green (1) and blue (2) stands far above the next.
    int CountPixels(int channel) const
    {
        return CountPixelsWhere([&](QColor pixel) {
            const int rgb[] = {pixel.red(), pixel.green(), pixel.blue()};
            return rgb[channel] > rgb[(channel + 1) % 3] + 30;
        });
    }

    /// What the X server shows of the viewport.
    QImage ShownViewport() const
    {
        const auto& viewport = Find<Viewport>();
        const QPoint corner = viewport.mapTo(&window, QPoint());
        return window.screen()
            ->grabWindow(window.winId(), corner.x(), corner.y(), viewport.width(), viewport.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    /// Waits until the X server shows the viewport's picture of the scene as it is now, and returns it. Only
    /// the window's first picture may take longer than `atOnce`.
    QImage ShownWhenPainted(std::chrono::milliseconds bound = atOnce) const
    {
        QImage shown;
        EXPECT_TRUE(WaitUntil(
            [&] {
                shown = ShownViewport();
                return shown == Find<Viewport>().grab().toImage().convertToFormat(QImage::Format_RGB32);
            },
            bound))
            << "the X server shows an older picture";
        return shown;
    }

    /// The window's first picture.
    QImage FirstShown() const { return ShownWhenPainted(1min); }
};

TEST_F(ViewportTest, TheViewportDrawsTheSelectedNodeBrightestAndTheFarSideOfANodeDimmest)
{
    const QColor selectedNode(225, 230, 235), node(125, 150, 175), farSide(72, 78, 86);
    AddPoly(Box(), "box");
    // A speck of many edges, which turn off smoothing and so leave every drawn pixel in its line's colour.
    MNMesh many = Grid(150, 150).Build();
    for (MNVert& vertex : many.v)
        vertex.p = vertex.p * 1e-5f;
    AddSelectedNode(std::make_unique<EditablePoly>(std::move(many)), "speck");
    scene.SelectNodes({&grid});
    ASSERT_TRUE(WaitUntil([&] { return CountPixels(selectedNode) > 100; }));
    EXPECT_GT(CountPixels(node), 100) << "the box's near side";
    EXPECT_GT(CountPixels(farSide), 30) << "the box's far side";

    scene.SelectNodes({});
    ASSERT_TRUE(WaitUntil([&] { return CountPixels(selectedNode) == 0; }));
    EXPECT_GT(CountPixels(node), 100);
}

TEST_F(ViewportTest, TheViewportFramesANewSceneWhereverItLies)
{
    MNMesh far = Box().Build();
    for (MNVert& vertex : far.v)
        vertex.p = vertex.p * 1000.0f + Point3(5000, -3000, 800);
    NodeList nodes{std::make_shared<INode>("far", std::make_unique<EditablePoly>(std::move(far)))};
    scene.Replace(std::move(nodes), NOTIFY_FILE_POST_OPEN);
    constexpr int blue = 2; // the edges of a node that is not selected
    EXPECT_TRUE(WaitUntil([&] { return CountPixels(blue) > 100; }));
}

TEST_F(ViewportTest, ASceneOfNoExtentIsFramedAtTheUsualScale)
{
    MNMesh point = Grid(1, 1).Build();
    for (MNVert& vertex : point.v)
        vertex.p = Point3(0.31f, 0.17f, 0.13f);
    NodeList nodes{std::make_shared<INode>("point", std::make_unique<EditablePoly>(std::move(point)))};
    scene.Replace(std::move(nodes), NOTIFY_FILE_POST_OPEN);
    const Drawing beside([](GraphicsWindow& graphics) {
        graphics.polyline(std::array{Point3(0.31f, 0.17f, 0.13f), Point3(0.8f, 0.6f, 0)});
    });
    constexpr int green = 1;
    EXPECT_GT(CountPixels(green), 100);
}

TEST_F(ViewportTest, TheViewportsBackdropShadesFromSkyAtTheTopToGroundAtTheBottom)
{
    const QImage picture = Find<Viewport>().grab().toImage();
    const QColor top = picture.pixelColor(0, 0), bottom = picture.pixelColor(0, picture.height() - 1);
    EXPECT_TRUE(IsNear(top, QColor(58, 62, 68))) << top.name().toStdString();
    EXPECT_TRUE(IsNear(bottom, QColor(32, 34, 38))) << bottom.name().toStdString();
}

TEST_F(ViewportTest, ADragOrbitsTheViewportAndTheWheelZoomsIt)
{
    RealInput input;
    const QPoint middle = Find<Viewport>().mapTo(&window, Find<Viewport>().rect().center());
    input.MoveTo(window.winId(), middle);
    const QImage before = FirstShown();
    input.Press();
    input.MoveTo(window.winId(), middle + QPoint(40, 10));
    input.Release();
    input.WaitUntilHandled();
    const QImage turned = ShownWhenPainted();
    EXPECT_TRUE(turned != before) << "the drag turned nothing";

    input.Wheel(2);
    input.WaitUntilHandled();
    EXPECT_TRUE(ShownWhenPainted() != turned) << "the wheel zoomed nothing";
}

TEST_F(ViewportTest, TheViewportShowsSelectionAndOverlaysAndCoalescesRedraws)
{
    constexpr int red = 0, green = 1, blue = 2;
    for (const auto level : {SubObjectLevel::Vertex, SubObjectLevel::Edge, SubObjectLevel::Polygon}) {
        Select(grid, level, {});
        EXPECT_EQ(CountPixels(red), 0);
        Select(grid, level, {1});
        EXPECT_GT(CountPixels(red), 10);
    }

    // What the X server shows follows a redraw that a plugin asks for.
    const QImage shown = ShownWhenPainted();
    Select(grid, SubObjectLevel::Polygon, {2});
    scene.ForceCompleteRedraw();
    EXPECT_TRUE(ShownWhenPainted() != shown);

    // Each selected face is filled on its own, not only outlined as a selected edge is, or a border edge.
    Select(grid, SubObjectLevel::Edge, {1});
    const int edge = CountPixels(red);
    Select(grid, SubObjectLevel::Border, {1});
    EXPECT_EQ(CountPixels(red), edge);
    const auto redWith = [&](std::vector<int> faces) {
        Select(grid, SubObjectLevel::Polygon, faces);
        return CountPixels(red);
    };
    EXPECT_GT(redWith({0}), 10 * edge);
    EXPECT_NEAR(redWith({0, 3}), redWith({0}) + redWith({3}), 0.1 * redWith({0}));

    Overlay overlay;
    for (int request = 0; request < 1000; ++request)
        scene.ForceCompleteRedraw();
    EXPECT_EQ(overlay.calls, 0);
    ASSERT_TRUE(WaitUntil([&] { return overlay.calls > 0; }));
    EXPECT_LT(overlay.calls, 10);
    // Requests that keep coming do not hold the picture back.
    overlay.calls = 0;
    const QDeadlineTimer stream(2s);
    while (overlay.calls == 0 && !stream.hasExpired()) {
        scene.ForceCompleteRedraw();
        QTest::qWait(5);
    }
    EXPECT_GT(overlay.calls, 0);
    EXPECT_GT(CountPixels(green), 100);
    EXPECT_GT(CountPixels(blue), 100);
}

TEST_F(ViewportTest, TheViewportShowsTheElementsThatAScriptLineSelectsAtOnce)
{
    const std::pair<const char*, const char*> lines[] = {
        {"level 1", "select vertices 1"}, {"level 2", "select edges 3-4"}, {"level 4", "select faces 1"}};
    const Overlay painted;
    FirstShown(); // after which no refresh is under way
    for (const auto& [level, selection] : lines) {
        SCOPED_TRACE(selection);
        const int paints = painted.calls;
        RunStatement(level, document);
        ASSERT_TRUE(WaitUntil([&] { return painted.calls > paints; }, atOnce))
            << "the new level is not shown";
        const QImage before = ShownWhenPainted();
        RunStatement(selection, document);
        const auto isRed = [](QColor pixel) { return pixel.red() > pixel.green() + 30; };
        EXPECT_GT(::CountPixelsWhere(ShownWhenPainted(), isRed), ::CountPixelsWhere(before, isRed) + 10);
    }
}

TEST_F(ViewportTest, TheViewportFollowsAtOnceWhatAnObjectSaysChangedWithoutAskingForARedraw)
{
    // A line from the origin to where the first UV vertex of the grid would lie in the xy plane.
    const Drawing map([&](GraphicsWindow& graphics) {
        const UVVert uv = MapOf(grid).v[0];
        graphics.polyline(std::array{Point3(0, 0, 0), Point3(2 * uv.x, 2 * uv.y, 0)});
    });
    // Marked already, so that the mark of a change to what a save writes brings no refresh of its own.
    scene.SetSaveRequiredFlag(true);
    const auto tell = [&](PartID parts) { grid.GetObjectRef()->NotifyDependents(parts); };
    const auto selectShells = [&] { RunStatement("KVZellInterface.SelectUVShells()", document); };
    const struct
    {
        const char* change;
        SubObjectLevel level;
        bool toolOpen;
        std::function<void()> make;
    } changes[] = {
        {"the faces that Select UV Shells selects, the tool closed", SubObjectLevel::Polygon, false,
         selectShells},
        {"the faces that Select UV Shells selects, the tool open", SubObjectLevel::Polygon, true,
         selectShells},
        {"vertices", SubObjectLevel::Vertex, false,
         [&] {
             MeshOf(grid).VertexSelect(BitsOf(9, {0, 2, 6, 8}));
             tell(PART_SELECT);
         }},
        {"edges", SubObjectLevel::Edge, false,
         [&] {
             MeshOf(grid).EdgeSelect(BitsOf(MeshOf(grid).ENum(), {0, 3, 5}));
             tell(PART_SELECT);
         }},
        {"a face deleted", SubObjectLevel::Polygon, false,
         [&] {
             MeshOf(grid).f[0].SetFlag(MN_DEAD);
             MeshOf(grid).CollapseDeadStructs();
             tell(PART_TOPO);
         }},
        {"a UV moved", SubObjectLevel::Polygon, false,
         [&] {
             MapOf(grid).v[0] += Point3(0.37f, 0.71f, 0);
             tell(PART_TEXMAP);
         }},
    };
    for (const auto& [change, level, toolOpen, make] : changes) {
        SCOPED_TRACE(change);
        Select(grid, level, {0});
        if (toolOpen) {
            OpenTool();
            window.raise(); // over the tool's window, which would hide a part of the viewport
        }
        WaitUntilRefreshed();
        const QImage before = ShownWhenPainted();
        make();
        EXPECT_TRUE(ShownWhenPainted() != before);
        CloseTool();
    }
}

TEST_F(ViewportTest, TheViewportDrawsThePolylinesOfAnOverlayAsGivenAndSmoothsUpToThreeThousandLines)
{
    // Along the diagonal of the grid.
    const std::array ends{Point3(0, 0, 0), Point3(2, 2, 0)};
    std::vector<Point3> points;
    for (int i = 0; i <= 3001; ++i)
        points.push_back(ends[1] * (i / 3001.0f));
    const struct
    {
        const char* polyline;
        std::span<const Point3> points;
        bool drawn;
        bool smoothed;
    } polylines[] = {
        {"one point, the first of two", std::span(ends).first(1), false, false},
        {"exactly as many lines as are smoothed", std::span(points).first(3001), true, true},
        {"one line more", points, true, false},
    };
    constexpr int green = 1;
    for (const auto& [name, polyline, drawn, smoothed] : polylines) {
        SCOPED_TRACE(name);
        const Drawing overlay([&](GraphicsWindow& graphics) { graphics.polyline(polyline); });
        EXPECT_EQ(CountPixels(green) > 100, drawn);
        EXPECT_EQ(CountPixelsWhere([](QColor pixel) {
                      return pixel.green() > std::max(pixel.red(), pixel.blue()) + 30 && pixel.green() < 200;
                  }) > 50,
                  smoothed);
    }
}

TEST_F(ViewportTest, TheViewportSmoothsTheEdgesOfAFewFaces)
{
    // Smoothed, the selected grid's light grey edges blend into the dark backdrop: greys between the two.
    EXPECT_GT(CountPixelsWhere([](QColor pixel) {
                  return std::abs(pixel.red() - pixel.blue()) < 15 && pixel.red() > 100 && pixel.red() < 200;
              }),
              50);
}

TEST_F(ViewportTest, TheViewportSmoothsTheLinesOfAnOverlay)
{
    const Overlay overlay;
    scene.ForceCompleteRedraw();
    ASSERT_TRUE(WaitUntil([&] { return overlay.calls > 0; }));
    // Smoothed, the edges of the slanting green line blend into the picture behind.
    EXPECT_GT(CountPixelsWhere([](QColor pixel) {
                  return pixel.green() > std::max(pixel.red(), pixel.blue()) + 30 && pixel.green() < 200;
              }),
              50);
}

} // namespace
