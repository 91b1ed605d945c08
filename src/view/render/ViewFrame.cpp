/*
 * Builds the grid and paints each frame of the view: backdrop, grid, nodes, marquee and gizmo, in
 * that order. Redrawing makes the window's context current, renders into the default framebuffer
 * and then swaps the buffers. The colour shader is set up before the first drawable, and each one
 * relies on finding it in use.
 */
#include "view/HalvexView.h"

#include "view/gizmos/HalvexTransformGizmo.h"

#include <GLFW/glfw3.h>

namespace {

constexpr float backgroundGrey = 0.1f;
const Colour gridColour{0.25f, 0.25f, 0.25f, 1};
const Colour marqueeFillColour{0, 0.5f, 0.125f, 0.125f};
const Colour marqueeOutlineColour{0, 1, 0.5f, 1};

/// From the axis to the edge of the unit square, both included.
constexpr int gridLineCount = 11;
// Each step has two lines along each axis, at plus and minus the distance, with two ends each: 8 *
// 11 = 88 vertices. The draw uses this count, so it must match what `BuildGrid` adds.
constexpr int gridVertexCount = 8 * gridLineCount;
constexpr float gridSpacing = 0.1f;
constexpr float axisReach = 100000;

} // namespace

void HalvexView::BuildGrid()
{
    std::vector<Point2> vertices;
    for (int line = 0; line < gridLineCount; ++line) {
        const float reach = line == 0 ? axisReach : (gridLineCount - 1) * gridSpacing;
        const float distance = static_cast<float>(line) * gridSpacing;
        for (const float at : {distance, -distance})
            vertices.insert(vertices.end(), {{at, reach}, {at, -reach}, {-reach, at}, {reach, at}});
    }
    grid = VertexBuffer(vertices);
}

void HalvexView::Resize(int newWidth, int newHeight)
{
    // Keeps the viewport from becoming empty when the window reports a size of 0.
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
    Redraw();
}

void HalvexView::Redraw()
{
    windows->MakeCurrent();
    RenderFrame();
    glfwSwapBuffers(windows->OnScreen());
}

void HalvexView::RenderFrame()
{
    // A centred square that fills the longer side, so that the picture is never stretched.
    const int side = LongerSide();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // With 800 by 600 pixels the side is 800 and the origin (0, -100), so 100 rows are cut off at
    // the top and at the bottom.
    glViewport((width - side) / 2, (height - side) / 2, side, side);
    glClearColor(backgroundGrey, backgroundGrey, backgroundGrey, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    const Frame frame{programs->colour, programs->backdrop, camera.Projection()};
    frame.colourShader.Use();
    frame.colourShader.SetProjection(frame.projection);
    frame.colourShader.SetView(glm::mat4(1));

    if (backdrop)
        backdrop->Draw(frame);
    grid.Bind();
    frame.DrawRange(GL_LINES, 0, gridVertexCount, gridColour);
    for (const auto& node : renderData)
        node->Draw(frame);
    if (marquee)
        DrawMarqueeRectangle(frame);
    UpdateGizmoGeometry();
    gizmo->Draw(frame);
}

void HalvexView::DrawMarqueeRectangle(const Frame& frame) const
{
    const Point2 a = marquee->start;
    const Point2 b = marquee->end;
    // The corners go round the rectangle, as both the polygon and the line loop need.
    const Point2 corners[] = {a, {a.x, b.y}, b, {b.x, a.y}};
    const VertexBuffer rectangle(corners);
    rectangle.Bind();
    frame.DrawRange(GL_POLYGON, 0, 4, marqueeFillColour);
    frame.DrawRange(GL_LINE_LOOP, 0, 4, marqueeOutlineColour);
}
