/*
 * Holds what all gizmos share: visibility, the hovered part, the placed vertices and the drawing.
 * Derived classes supply the vertices and the hit test. Draw uses the vertices stored by the last
 * UpdateGeometry, so a new centre or scale shows only after another call.
 */
#include "view/gizmos/HalvexTransformGizmo.h"

void HalvexTransformGizmo::SetVisible(bool show)
{
    visible = show;
    if (!visible)
        hoveredPart = GizmoPart::None;
}

void HalvexTransformGizmo::UpdateGeometry(Point2 viewAspect)
{
    // Set first, because PlaceVertices may read it.
    aspect = viewAspect;
    placed = PlaceVertices();
}

GizmoPart HalvexTransformGizmo::HitTest(Point2 uv)
{
    hoveredPart = visible ? FindPart(uv) : GizmoPart::None;
    return hoveredPart;
}

void HalvexTransformGizmo::Draw(const Frame& frame) const
{
    if (!visible)
        return;
    const VertexBuffer vertices(placed);
    vertices.Bind();
    for (const Stroke& stroke : strokes) {
        // Without the test for None, strokes that belong to no part would light up whenever
        // nothing is hovered.
        const bool highlighted = stroke.part != GizmoPart::None && stroke.part == hoveredPart;
        frame.DrawRange(stroke.primitive, stroke.first, stroke.count,
                        highlighted ? Colour(0, 0.5f, 1, stroke.highlightAlpha) : stroke.colour);
    }
}

std::vector<Point2> HalvexTransformGizmo::Place(std::span<const Point2> shape, float magnification) const
{
    std::vector<Point2> vertices;
    vertices.reserve(shape.size());
    // With the centre at the origin, an aspect of 1, a magnification of 1 and a scale of 2, the
    // shape's point (1, 0) lands at (0.1875, 0).
    for (const Point2 p : shape)
        vertices.push_back(centre + Point2(p.x / aspect.x, p.y / aspect.y) * (size * magnification / scale));
    return vertices;
}
