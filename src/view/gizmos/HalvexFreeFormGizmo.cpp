/*
 * Draws the free-form frame with its eight handles and finds the handle near a point. Both start
 * from the box in `handles`: PlaceVertices turns its outlines about the pivot, while FindPart
 * measures to the unturned box. The strokes are fixed at construction, so PlaceVertices must add
 * its vertices in the order that they count on.
 */
#include "view/gizmos/HalvexFreeFormGizmo.h"

#include "model/UVTransforms.h"

namespace {

using enum GizmoPart;

constexpr float handleHalfSize = 0.0125f;
constexpr GizmoPart corners[] = {LowerLeft, LowerRight, UpperRight, UpperLeft};
// Strokes and vertices are both built in this order, which keeps them matched. Centre is absent:
// it can be hit but is not drawn.
constexpr GizmoPart drawnHandles[] = {LowerLeft, LowerRight, UpperRight, UpperLeft, Bottom, Top, Left, Right};
/// Of handles that are equally near, the first in this order is hit.
constexpr GizmoPart hitOrder[] = {LowerLeft, LowerRight, UpperLeft, UpperRight, Top,
                                  Bottom,    Left,       Right,     Centre};

/// The frame's outline, then each handle's.
std::vector<Stroke> FreeFormStrokes()
{
    // Each outline takes four vertices: the frame starts at 0, LowerLeft at 4 and Right, the last,
    // at 32, which makes 36 in all.
    std::vector<Stroke> strokes{{GL_LINE_LOOP, 0, 4, GizmoColour::yellow}};
    for (const GizmoPart part : drawnHandles) {
        const Colour colour = HalvexFreeFormGizmo::IsCorner(part) ? GizmoColour::yellow : GizmoColour::red;
        strokes.push_back({GL_LINE_LOOP, strokes.back().first + 4, 4, colour, part});
    }
    return strokes;
}

} // namespace

HalvexFreeFormGizmo::HalvexFreeFormGizmo() : HalvexTransformGizmo(FreeFormStrokes()) {}

// Follows min and max as they stand, so in a box turned inside out Left may lie to the right of
// Right.
Point2 HalvexFreeFormGizmo::HandlePosition(const UVBox& box, GizmoPart part)
{
    const Point2 mid = box.Centre();
    switch (part) {
    case LowerLeft: return box.min;
    case LowerRight: return {box.max.x, box.min.y};
    case UpperRight: return box.max;
    case UpperLeft: return {box.min.x, box.max.y};
    case Bottom: return {mid.x, box.min.y};
    case Top: return {mid.x, box.max.y};
    case Left: return {box.min.x, mid.y};
    case Right: return {box.max.x, mid.y};
    default: return mid;
    }
}

std::vector<Point2> HalvexFreeFormGizmo::PlaceVertices() const
{
    std::vector<Point2> vertices;
    const auto addOutline = [&, turn = UVRotation(pivot, angle, aspect)](const UVBox& box) {
        for (const GizmoPart corner : corners)
            vertices.push_back(turn(HandlePosition(box, corner)));
    };
    addOutline(handles);
    // Half a handle's side in UV, which shrinks as the view scale grows: at an aspect of 1 and a
    // scale of 2 it is 0.00625.
    const Point2 half = Point2(1 / aspect.x, 1 / aspect.y) * (handleHalfSize / scale);
    for (const GizmoPart part : drawnHandles)
        addOutline({HandlePosition(handles, part) - half, HandlePosition(handles, part) + half});
    return vertices;
}

GizmoPart HalvexFreeFormGizmo::FindPart(Point2 uv) const
{
    const auto distanceTo = [&](GizmoPart part) { return Length(HandlePosition(handles, part) - uv); };
    // If the box has shrunk to a point, every distance is equal and LowerLeft is hit.
    const GizmoPart nearest = std::ranges::min(hitOrder, {}, distanceTo);
    return distanceTo(nearest) <= pickTolerance / scale ? nearest : None;
}
