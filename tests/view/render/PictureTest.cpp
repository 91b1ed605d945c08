// These tests look at what the X server shows, so they also fail when a change is not followed by a redraw.

#include "support/HostProcess.h"
#include "support/ViewHand.h"
#include "support/ViewPicture.h"
#include "support/ViewTest.h"

#include "ui/HvxWindow.h"
#include "view/gizmos/HalvexTransformGizmo.h"

#include "sdk/core/BusyScope.h"

#include <GLFW/glfw3.h>
#include <QApplication>
#include <QScreen>

#include <numbers>

namespace {

class Picture : public ViewTest
{
protected:
    static HalvexView& Open() { return OpenToolShowingTheGrid(); }
};

TEST_F(Picture, HasTheGridAndTheShellsOfEveryNodeInTheirColours)
{
    AddPoly(PictureSample());
    AddPoly(Grid(1, 1).PlaceUVs(0.2f, {0.25f, 0.65f}));
    Open();

    EXPECT_TRUE(Shows(besideShells, backgroundColour));
    EXPECT_TRUE(Shows(inFace, faceColour));
    EXPECT_TRUE(Shows({0.35f, 0.75f}, faceColour));
    EXPECT_TRUE(ShowsLine(onInnerEdge, innerEdgeColour));
    EXPECT_TRUE(ShowsLine(onSeam, seamColour));
    for (const Point2 onGrid : {Point2(0, 0.55f), {0.55f, 0}, {0.9f, -0.55f}, {-0.55f, 0.1f}})
        EXPECT_TRUE(ShowsLine(onGrid, gridColour));

    // The shells of a scene that is gone are wiped at once, even when a script goes straight on with a long
    // command, before the host hands the view any event.
    for (const NotifyCode reason :
         {NOTIFY_SYSTEM_POST_NEW, NOTIFY_FILE_POST_OPEN, NOTIFY_SYSTEM_POST_RESET}) {
        ASSERT_TRUE(Shows(inFace, faceColour));
        {
            const host::BusyScope busy;
            scene.Replace({}, reason);
            EXPECT_TRUE(Shows(inFace, backgroundColour)) << reason;
        }
        AddPoly(PictureSample());
    }
}

TEST_F(Picture, DrawsASeamOnTheVeryFirstSideOfAMap)
{
    // The first face starts at the corner that it shares with the second, which has UVs of its own.
    MeshRecipe sample = Grid(2, 2).PlaceUVs(0.8f, {-0.85f, -0.85f});
    std::ranges::rotate(sample.faces[0], sample.faces[0].begin() + 1);
    std::ranges::rotate(sample.uvFaces[0], sample.uvFaces[0].begin() + 1);
    AddPoly(sample.Detach({1}));
    Open();
    EXPECT_TRUE(ShowsLine(onInnerEdge, seamColour));
}

TEST_F(Picture, FollowsTheCameraAndTheBackdropResolution)
{
    AddPoly(PictureSample());
    settings.backdropResolution = {512, 1024};
    HalvexView& view = Open();
    EXPECT_TRUE(ShowsLine({-0.15f, -0.9f}, seamColour));

    GetKVZellInterface()->SetBackdropResolution({2048, 1024});
    EXPECT_TRUE(ShowsLine({-0.9f, -0.15f}, seamColour));

    // At half the size, only the axes reach beyond the square from -1 to 1.
    GetKVZellInterface()->SetBackdropResolution({1, 1});
    view.Camera().DragZoom(-200);
    view.Redraw();
    EXPECT_TRUE(ShowsLine(onSeam / 2, seamColour));
    EXPECT_TRUE(ShowsLine({0.5f, 0.425f}, gridColour));
    EXPECT_TRUE(ShowsLine({0, 0.9f}, gridColour));
    EXPECT_FALSE(ShowsLine({0.5f, 0.6f}, gridColour));
}

TEST_F(Picture, FollowsTheWheelAndADragOfTheMiddleOrRightButton)
{
    AddPoly(PictureSample());
    HalvexView& view = Open();
    DirectHand hand;
    hand.MoveTo({0.9f, 0.9f});
    view.OnScroll(2);
    const float zoom = view.Camera().Zoom();
    ASSERT_NEAR(zoom, 1.21f, 1e-5f);
    EXPECT_TRUE(ShowsLine(onSeam * zoom, seamColour));
    EXPECT_FALSE(ShowsLine(onSeam, seamColour));

    const Point2 step{0.25f, 0.125f};
    hand.Drag(inFace, inFace + step, {}, ViewButton::Middle);
    EXPECT_TRUE(ShowsLine((onSeam + step) * zoom, seamColour));

    // A drag to the left zooms out.
    hand.Drag(inFace, inFace - Point2(0.2f, 0), {}, ViewButton::Right);
    const float after = view.Camera().Zoom();
    ASSERT_LT(after, zoom);
    EXPECT_TRUE(ShowsLine((onSeam + step) * after, seamColour));
}

TEST_F(Picture, HighlightsOnlyWhatBelongsToTheLevel)
{
    using enum SubObjectLevel;
    // Just outside the corner, where only the vertex's dot reaches.
    const Point2 atVertex{-0.855f, -0.855f};
    const struct
    {
        std::vector<SubObjectLevel> levels;
        Point2 uv;
        int reach;
        Rgb plain;
        Colour selected;
    } probes[] = {{{Vertex}, atVertex, 0, backgroundColour, selectedLine},
                  {{Edge, Border}, onInnerEdge, 1, innerEdgeColour, selectedLine},
                  {{Polygon, Element}, inFace, 0, faceColour, selectedFace}};

    INode& node = AddPoly(PictureSample());
    SelectAll(node, Vertex);
    SelectAll(node, Edge);
    Select(node, Polygon, {2});
    // This gizmo stays clear of the probes.
    scene.SetTool(host::Tool::Move);
    HalvexView& view = Open();

    for (const SubObjectLevel level : {Vertex, Edge, Border, Polygon, Element, Object}) {
        scene.SetSubObjectLevel(level);
        for (const auto& [levels, uv, reach, plain, selected] : probes) {
            SCOPED_TRACE(testing::Message() << "level " << int(level) << ", probe of " << int(levels[0]));
            const bool shown = std::ranges::count(levels, level) > 0;
            EXPECT_TRUE(Shows(uv, shown ? Over(plain, {selected}) : plain, reach));
            if (!shown)
                continue;
            view.PickHover(uv);
            view.Redraw();
            EXPECT_TRUE(Shows(uv, Over(plain, {selected, hovered}), reach));
            view.PickHover({5, 5});
            view.Redraw();
        }
    }
}

TEST_F(Picture, HighlightsWhatAGestureReachesButNotAClickedFaceUntilTheRelease)
{
    using enum SubObjectLevel;
    const struct
    {
        SubObjectLevel level;
        Point2 uv;
        int reach;
        Rgb plain;
        Colour selected;
        bool highlighted;
    } clicks[] = {{Vertex, {-0.45f, -0.45f}, 1, innerEdgeColour, selectedLine, true},
                  {Edge, onInnerEdge, 1, innerEdgeColour, selectedLine, true},
                  {Polygon, inFace, 0, faceColour, selectedFace, false}};
    AddPoly(PictureSample());
    scene.SetTool(host::Tool::Scale);
    Open();
    DirectHand hand;
    for (const auto& [level, uv, reach, plain, selected, highlighted] : clicks) {
        SCOPED_TRACE(testing::Message() << "level " << int(level));
        scene.SetSubObjectLevel(level);
        hand.PressAt(uv);
        EXPECT_TRUE(Shows(uv, highlighted ? Over(plain, {hovered}) : plain, reach));
        hand.Release();
        hand.MoveTo({0.9f, 0.9f});
        EXPECT_TRUE(Shows(uv, Over(plain, {selected}), reach));
    }

    // A marquee highlights what it reaches as it goes.
    const Colour marquee{0, 0.5f, 0.125f, 0.125f};
    scene.SetSubObjectLevel(Edge);
    const Point2 onUnselectedEdge{-0.75f, -0.45f};
    hand.PressAt(onUnselectedEdge - Point2(0.05f, 0.05f));
    hand.MoveTo(onUnselectedEdge + Point2(0.05f, 0.05f));
    EXPECT_TRUE(ShowsLine(onUnselectedEdge, Over(innerEdgeColour, {hovered, marquee})));
    hand.Release();
    EXPECT_TRUE(ShowsLine(onUnselectedEdge, Over(innerEdgeColour, {selectedLine})))
        << "selected, and lit no more";

    // A double-click grows the face into its shell at once, under a still pointer.
    scene.SetSubObjectLevel(Polygon);
    scene.SetTool(host::Tool::Select);
    hand.DoubleClick(inFace);
    EXPECT_TRUE(Shows({-0.75f, -0.75f}, Over(faceColour, {selectedFace}))) << "the lower left face";
}

TEST_F(Picture, HasNodesThatCannotBeEditedButNoFaceWhoseMapDisagrees)
{
    AddSelectedNode(std::make_unique<IDerivedObject>(PictureSample().Build()), "Modified");
    INode& broken = AddPoly(Grid(3, 1).PlaceUVs(0.6f, {0.05f, 0.05f}));
    MapOf(broken).f[1].tv = {1, 2};
    MapOf(broken).f.resize(2);
    SelectAll(broken, SubObjectLevel::Polygon);
    HalvexView& view = Open();
    view.RefreshUVs();
    view.Redraw();

    EXPECT_TRUE(Shows(inFace, faceColour));
    EXPECT_TRUE(ShowsLine(onSeam, seamColour));
    EXPECT_TRUE(Shows({0.15f, 0.15f}, faceColour));
    EXPECT_TRUE(Shows({0.35f, 0.15f}, backgroundColour));
    EXPECT_TRUE(Shows({0.55f, 0.15f}, backgroundColour));
    for (const UVClusterData* data : view.CollectClusterData())
        EXPECT_FALSE(data->shells[0]->quadTree);
}

TEST_F(Picture, DrawsTheMarqueeOnlyWhileItIsDragged)
{
    const Colour fill{0, 0.5f, 0.125f, 0.125f};
    const Rgb outline(0, 1, 0.5f);
    const Point2 inside{0.45f, 0.35f};
    AddPoly(PictureSample());
    Open();

    DirectHand hand;
    hand.PressAt({0.15f, 0.25f});
    hand.MoveTo({0.75f, 0.45f});
    EXPECT_TRUE(Shows(inside, Over(backgroundColour, {fill})));
    for (const Point2 onSide : {Point2(0.15f, 0.35f), {0.75f, 0.35f}, {0.45f, 0.25f}, {0.45f, 0.45f}})
        EXPECT_TRUE(ShowsLine(onSide, outline)) << onSide.x << ", " << onSide.y;
    hand.Release();
    EXPECT_TRUE(Shows(inside, backgroundColour));
    EXPECT_TRUE(Shows({0.15f, 0.35f}, backgroundColour));
}

TEST_F(Picture, DrawsTheFreeFormFrameOnTheSelectionAndBothAsTheyAreDragged)
{
    const Rgb yellow(1, 1, 0);
    const Rgb red(1, 0, 0);
    const Rgb blue(0, 0.5f, 1);
    // A handle is drawn 5 pixels round its place at any size and zoom.
    const int handleReach = 6;
    SelectAll(AddPoly(PictureSample()), SubObjectLevel::Polygon);
    Open();

    const Point2 rightHandle{-0.05f, -0.45f};
    EXPECT_TRUE(ShowsLine({-0.65f, -0.85f}, yellow)) << "the frame";
    EXPECT_TRUE(Shows(rightHandle, red, handleReach));
    DirectHand hand;
    hand.MoveTo(rightHandle);
    EXPECT_TRUE(Shows(rightHandle, blue, handleReach)) << "hovered";
    EXPECT_FALSE(Shows(rightHandle, red, handleReach));

    hand.PressAt({-0.05f, -0.05f});
    hand.MoveTo({0.35f, 0.35f});
    EXPECT_TRUE(ShowsLine({0.15f, 0.35f}, yellow)) << "the upper side goes with the corner";
    EXPECT_TRUE(Shows({0.25f, 0.15f}, Over(faceColour, {selectedFace}))) << "and so does the shell";
    hand.Release();
    Undo();

    // An eighth of a turn to the left brings the middle of the upper right side of the frame here.
    hand.PressAt(rightHandle);
    hand.MoveTo({-0.15f, -0.15f});
    EXPECT_TRUE(ShowsLine({-0.167f, -0.167f}, yellow));
    hand.Release();
    // Then it stands straight round the turned shell, which reaches 0.4 times the root of 2 from its middle.
    EXPECT_TRUE(ShowsLine({-0.45f + 0.4f * std::numbers::sqrt2_v<float>, -0.2f}, yellow));
    EXPECT_FALSE(ShowsLine({-0.167f, -0.167f}, yellow));
}

TEST_F(Picture, DrawsTheFreeFormHandlesSquareOnAStretchedBackdrop)
{
    SelectAll(AddPoly(Grid(1, 1).PlaceUVs(0.4f, {-0.45f, -0.15f})), SubObjectLevel::Polygon);
    HalvexView& view = Open();
    GetKVZellInterface()->SetBackdropResolution({2048, 1024});
    int width = 0;
    int height = 0;
    glfwGetWindowSize(GetViewWindow(), &width, &height);
    const float pixel = 2.0f / static_cast<float>(std::max(width, height));

    // Where the middle of the right side is drawn, u being stretched twice, and then at twice the zoom.
    for (const Point2 rightHandle : {Point2(-0.1f, 0.05f), Point2(-0.2f, 0.1f)}) {
        EXPECT_TRUE(Shows(rightHandle, Rgb(1, 0, 0), 6));
        EXPECT_FALSE(Shows(rightHandle + Point2(10 * pixel, 0), Rgb(1, 0, 0), 1))
            << "the handle is 10 pixels wide";
        view.Camera().DragZoom(100);
        view.Redraw();
    }
}

TEST_F(Picture, FollowsTheToolAndACommandThatMovesTheUVs)
{
    const Point2 onFrame{-0.65f, -0.85f};
    INode& node = AddPoly(PictureSample());
    SelectAll(node, SubObjectLevel::Polygon);
    scene.SetTool(host::Tool::Move);
    const HalvexView& view = Open();
    EXPECT_FALSE(ShowsLine(onFrame, Rgb(1, 1, 0)));
    scene.SetTool(host::Tool::Select);
    scene.DeliverEvents();
    EXPECT_TRUE(ShowsLine(onFrame, Rgb(1, 1, 0))) << "the free-form frame";

    EXPECT_TRUE(Shows(inFace, Over(faceColour, {{1, 0, 0, 0.25f}})));
    settings.scale = {50, 50};
    Call("ScaleByPercent");
    EXPECT_TRUE(Shows(inFace, backgroundColour)) << "the shell has shrunk towards its centre";
    // Each shell shrinks about its own centre, and the frame round them all with them.
    EXPECT_TRUE(ShowsLine({-0.4f, -0.65f}, Rgb(1, 1, 0))) << "the frame";
    Undo();
    EXPECT_TRUE(Shows(inFace, Over(faceColour, {{1, 0, 0, 0.25f}}))) << "undone";

    // Packing draws the shells' images in a context of its own, and the view draws in its own again after it.
    Call("PackUVShells");
    EXPECT_TRUE(Shows(inFace, backgroundColour)) << "packed into the unit square";
    const MNMapFace& firstFace = MapOf(node).f[0];
    Point2 packedCentre;
    for (const int corner : firstFace.tv)
        packedCentre +=
            Point2(MapOf(node).v[corner].x, MapOf(node).v[corner].y) / static_cast<float>(firstFace.Degree());
    EXPECT_FALSE(Shows(packedCentre, backgroundColour)) << "where packing put the face";
    Undo();

    // The rotate gizmo has a red spoke along u and a green one along v, from a tenth of its radius to its
    // rim, which lies well beyond this.
    scene.SetTool(host::Tool::Rotate);
    scene.DeliverEvents();
    const Point2 centre = view.Gizmo()->centre;
    EXPECT_TRUE(ShowsLine(centre + Point2(0.15f, 0), Rgb(1, 0, 0)));
    EXPECT_TRUE(ShowsLine(centre + Point2(0, 0.15f), Rgb(0, 1, 0)));
}

TEST_F(Picture, DrawsTheRotateGizmosUSpokeAlongOneRowOfPixels)
{
    SelectAll(AddPoly(PictureSample()), SubObjectLevel::Polygon);
    scene.SetTool(host::Tool::Rotate);
    HalvexView& view = Open();
    const Point2 centre = view.Gizmo()->centre;

    // The rows of pure red in a column of the view, near the gizmo's centre.
    const auto redRows = [](const QImage& image, int column, int nearRow) {
        std::vector<int> rows;
        for (int row = nearRow - 6; row <= nearRow + 6; ++row)
            if (image.pixelColor(column, row) == QColor(Qt::red))
                rows.push_back(row);
        return rows;
    };
    // The gizmo keeps its radius of 150 pixels at any size of the view; the spoke runs from a tenth of it to
    // the rim. A tilt of less than a pixel shows as a step from one row to the next wherever a row's edge
    // lies within it, so the picture is moved by quarter pixels.
    for (int quarter = 0; quarter < 4; ++quarter) {
        host::Settle();
        const QImage image = QApplication::primaryScreen()->grabWindow(view.NativeWindow()).toImage();
        const Point2 size(static_cast<float>(image.width()), static_cast<float>(image.height()));
        const float side = std::max(size.x, size.y);
        const Point2 middle = (size + Point2(centre.x, -centre.y) * side) / 2 + Point2(0, 0.25f * quarter);
        const int row = static_cast<int>(middle.y);
        const std::vector<int> nearEnd = redRows(image, static_cast<int>(middle.x + 20), row);
        ASSERT_FALSE(nearEnd.empty()) << "after " << quarter << " quarter pixels";
        EXPECT_EQ(redRows(image, static_cast<int>(middle.x + 135), row), nearEnd)
            << "after " << quarter << " quarter pixels";
        view.Camera().Pan({0, 0.25f}, static_cast<int>(side));
        view.Redraw();
    }
}

TEST_F(Picture, SurvivesResizingAndBeingCovered)
{
    AddPoly(PictureSample());
    QWidget& tool = *Open().ToolWindow();
    const auto isWhole = [] { return ShowsLine(onSeam, seamColour) && ShowsLine({0.5f, 0.55f}, gridColour); };

    for (const QSize size : {QSize(1500, 990), QSize(800, 900), QSize(900, 500)}) {
        tool.resize(size);
        QApplication::sync();
        EXPECT_TRUE(WaitUntil(isWhole)) << size.width();
    }

    QWidget cover(nullptr, Qt::BypassWindowManagerHint);
    cover.setGeometry(tool.geometry());
    cover.show();
    QApplication::sync();
    cover.hide();
    QApplication::sync();
    EXPECT_TRUE(WaitUntil(isWhole));

    // The server may keep a covered picture, but not that of a hidden window.
    tool.hide();
    tool.show();
    QApplication::sync();
    EXPECT_TRUE(WaitUntil(isWhole));
}

class Backdrop : public Picture
{
protected:
    Backdrop() { settings.backdropOpacity = 1; }

    /// An image of one colour, with another in its upper left quarter.
    std::string WriteImage(QSize size, QColor colour, QColor upperLeft) const
    {
        QImage image(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixelColor(x, y, x < size.width() / 2 && y < size.height() / 2 ? upperLeft : colour);
        const std::string path = folder.Path(std::to_string(size.width()) + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }

    /// Returns what is said on the listener.
    std::string Load(const host::DialogAnswer& answer)
    {
        listener.clear();
        host::AnswerNextDialog(answer);
        Call("LoadBackdrop");
        return listener;
    }

    ScratchFolder folder;
    const Point2 lowerLeft{0.25f, 0.25f};
    const Rgb red{1, 0, 0};
    const Rgb blue{0, 0, 1};
};

TEST_F(Backdrop, CoversTheUnitSquareTheRightWayUpBehindTheShells)
{
    AddPoly(PictureSample());
    AddPoly(Grid(1, 1).PlaceUVs(0.2f, {0.65f, 0.05f}));
    Open();
    const QColor transparentRed(255, 0, 0, 0);
    EXPECT_EQ(Load(WriteImage({51, 22}, Qt::blue, transparentRed)), "");

    EXPECT_TRUE(Shows({0.05f, 0.95f}, red));
    for (const Point2 uv : {lowerLeft, {0.95f, 0.95f}, {0.95f, 0.05f}})
        EXPECT_TRUE(Shows(uv, blue));
    EXPECT_TRUE(Shows({-0.05f, 0.25f}, backgroundColour));
    EXPECT_TRUE(Shows({0.25f, -0.05f}, backgroundColour));
    EXPECT_TRUE(Shows({0.75f, 0.15f}, Over(blue, {{0.5f, 0.5f, 0.5f, 0.1f}})));
    EXPECT_TRUE(ShowsLine({0.2f, 0.25f}, gridColour));
    EXPECT_TRUE(ShowsLine(onSeam, seamColour));

    for (const float opacity : {0.6f, 0.0f}) {
        GetKVZellInterface()->SetBackdropOpacity(opacity);
        EXPECT_TRUE(Shows(lowerLeft, Over(backgroundColour, {{blue, opacity}})));
    }
}

TEST_F(Backdrop, DrawnSmallerThanItsSizeShowsItsOwnPixelsNotABlendOfThem)
{
    // Stripes two pixels wide, red and blue in turn, about three image pixels to a pixel of the view: some
    // pixels of the view fall inside a red stripe, where a smaller copy of the image would show only purple.
    QImage image(1237, 3, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, x % 4 < 2 ? Qt::red : Qt::blue);
    const std::string path = folder.Path("stripes.png");
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
    Open();
    ASSERT_EQ(Load(path), "");

    for (const Point2 uv : {Point2(0.37f, 0.53f), {0.71f, 0.29f}}) {
        EXPECT_TRUE(Shows(uv, red, 10));
        EXPECT_TRUE(Shows(uv, blue, 10));
    }
}

TEST_F(Backdrop, StaysUntilAUsableImageReplacesItOrItIsRemoved)
{
    Open();
    Load(WriteImage({2, 2}, Qt::blue, Qt::blue));
    GLint largestSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestSide);

    EXPECT_EQ(Load(false), "");
    EXPECT_EQ(Load(folder.Write("text.png", "not an image")), "Error loading bitmap");
    EXPECT_EQ(Load(WriteImage({largestSide + 1, 1}, Qt::red, Qt::red)), "Failed to load texture\n");
    GetHalvexView()->Redraw();
    EXPECT_TRUE(Shows(lowerLeft, blue));

    Load(WriteImage({1, 1}, Qt::red, Qt::red));
    EXPECT_TRUE(Shows(lowerLeft, red));
    Call("RemoveBackdrop");
    EXPECT_TRUE(Shows(lowerLeft, backgroundColour));
}

} // namespace
