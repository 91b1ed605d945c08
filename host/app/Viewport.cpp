/*
 * Paints the scene and turns the mouse into camera moves. A paint frames a new scene, draws the
 * wireframe picture, and then, unless the host is busy, lets redraw callbacks draw over it through
 * a PainterWindow. The mouse handlers just change the camera and ask for an update, and the next
 * paint shows the result.
 */
#include "app/Viewport.h"

#include "app/NodeMesh.h"
#include "app/Script.h"
#include "sdk/core/BusyScope.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

#include <iostream>
#include <numbers>

namespace host {
namespace {

constexpr double radiansPerPixel = 0.008;
constexpr double zoomPerWheelStep = 1.2;
constexpr double leastZoom = 0.05;
constexpr double mostZoom = 200;
/// How much of the picture's width or height a new scene takes.
constexpr double framedShare = 0.8;

/// Collects the lines of one colour and draws them together, which is far cheaper than one by one.
class PainterWindow final : public GraphicsWindow
{
public:
    PainterWindow(QPainter& target, const OrbitCamera& camera) : painter(target), project(camera) {}

    void polyline(std::span<const Point3> points) override
    {
        // The waiting lines belong to the old colour, so they must be drawn before `colour`
        // changes.
        if (getLineColor() != colour)
            Flush();
        colour = getLineColor();
        // Points make one line fewer than their number; a single point makes none.
        for (std::size_t i = 1; i < points.size(); ++i)
            lines.push_back({project(points[i - 1]), project(points[i])});
    }

    // Colour changes trigger this by themselves, but the last batch has no change after it, so the
    // owner must call it once more at the end.
    void Flush()
    {
        constexpr int mostLinesInDetail = 3000;
        const bool inDetail = lines.size() <= mostLinesInDetail;
        // Qt draws a pen of width 0 one pixel wide at any scale.
        const double width = inDetail ? 2 : 0;
        painter.setRenderHint(QPainter::Antialiasing, inDetail);
        painter.setPen(QPen(QColor::fromRgbF(colour.x, colour.y, colour.z), width));
        painter.drawLines(std::exchange(lines, {}));
    }

private:
    QPainter& painter;
    Projection project;
    Point3 colour;
    QVector<QLineF> lines;
};

template <class Visit>
void ForEachWorldPoint(Visit&& visit)
{
    for (const auto& node : GetScene().Nodes())
        if (const MNMesh* mesh = MeshOfNode(*node))
            for (const MNVert& vertex : mesh->v)
                visit(vertex.p * node->GetObjectTM(GetScene().GetTime()));
}

/// The centre of the box round all vertices; the origin when there are none.
Point3 SceneCentre()
{
    // The box starts inside out, so the first point sets both corners. If no point comes, low.x
    // stays above high.x, which the return below tests.
    Point3 low(HUGE_VALF, HUGE_VALF, HUGE_VALF);
    Point3 high = low * -1;
    ForEachWorldPoint([&](Point3 p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    });
    // Halved before adding, because the sum could overflow a float: 2e38 and 3e38 give 2.5e38 this
    // way.
    return low.x <= high.x ? low / 2 + high / 2 : Point3();
}

} // namespace

Viewport::Viewport()
{
    // Qt no longer clears the widget first, so each paint has to cover all of it, as the picture
    // does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 120);
}

void Viewport::paintEvent(QPaintEvent* /*event*/)
{
    QElapsedTimer clock;
    clock.start();
    QPainter painter(this);
    // Must come before FrameNewScene, which measures the scene against the picture's size.
    camera.size = size();
    FrameNewScene();
    painter.drawImage(0, 0, wireframe.Picture(camera, devicePixelRatioF()));

    // Behind a dialog a plugin may be in the middle of a call, and must not be entered again.
    if (IsBusy())
        return GetScene().ForceCompleteRedraw();
    PainterWindow window(painter, camera);
    // An exception is reported here instead of passing into Qt's event handling. Lines collected
    // before it are still drawn by the Flush below.
    if (const auto failure = FailureOf([&] { GetScene().RunRedrawCallbacks(window); }))
        std::cerr << *failure << std::endl;
    window.Flush();
    lastPaintTime = std::chrono::milliseconds(clock.elapsed());
}

void Viewport::mousePressEvent(QMouseEvent* event)
{
    lastPointer = event->localPos();
}

void Viewport::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF turn = (event->localPos() - lastPointer) * radiansPerPixel;
    lastPointer = event->localPos();
    camera.yaw -= turn.x();
    // Held to a quarter turn either way, so that dragging cannot tip the view over the top.
    camera.pitch = std::clamp(camera.pitch + turn.y(), -std::numbers::pi / 2, std::numbers::pi / 2);
    update();
}

void Viewport::wheelEvent(QWheelEvent* event)
{
    // Fine wheels send parts of a step; as an exponent, two half steps zoom exactly as far as one
    // whole step.
    const double steps = event->angleDelta().y() / double{QWheelEvent::DefaultDeltasPerStep};
    camera.zoom = std::clamp(camera.zoom * std::pow(zoomPerWheelStep, steps), leastZoom, mostZoom);
    update();
}

void Viewport::FrameNewScene()
{
    const NodeList& nodes = GetScene().Nodes();
    const AnimHandle firstNode = nodes.empty() ? 0 : nodes.front()->GetHandle();
    // Records the new first node and compares in one go. While the first node stays the same,
    // adding others leaves the user's view alone; an empty scene counts as 0.
    if (std::exchange(framedNode, firstNode) == firstNode)
        return;

    // Yaw, pitch, zoom and radius go back to their defaults; only the size is kept.
    camera = {.centre = SceneCentre(), .size = camera.size};
    const Projection project(camera);
    const QPointF middle = project(camera.centre);
    double reach = 0;
    ForEachWorldPoint([&](Point3 p) {
        const QPointF offset = project(p) - middle;
        // The centre's distance from the left and top edges serves as the unit, so a reach of 1
        // touches the edge of the picture.
        reach = std::max({reach, std::abs(offset.x()) / middle.x(), std::abs(offset.y()) / middle.y()});
    });
    // A reach of 1.6 doubles the radius and 0.4 halves it. With no points, or all of them at the
    // centre, the radius stays as it is.
    if (reach > 0)
        camera.radius *= reach / framedShare;
}

} // namespace host
