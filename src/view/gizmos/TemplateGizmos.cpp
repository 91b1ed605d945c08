/*
 * Defines the move, scale and rotate gizmos as fixed lists of points round the origin, which Place
 * brings to the gizmo's centre and size. The strokes in each constructor, and the layout that
 * AxisGizmo uses for hit tests, refer to these points by index. A point inserted into a list
 * therefore shifts every later run, and the strokes and layout have to change with it.
 */
#include "view/gizmos/TemplateGizmos.h"

#include "view/picking/Geometry2D.h"

#include <numbers>

using namespace GizmoColour;

namespace {

const Colour paleYellow{1, 1, 0, 0.25f};
const Colour faintYellow{1, 1, 0, 0.1f};
const Colour paleWhite{1, 1, 1, 0.5f};

// Puts the arrow tips, at 1 in the shape, 0.45 from the centre when scale and aspect are 1.
constexpr float moveMagnification = 1.2f;

constexpr int ringSegments = 180;
constexpr float innerRadius = 0.1f;

// clang-format off
constexpr Point2 moveShape[] = {
    {0, 0}, {0, 0.3025f}, {0.3025f, 0.3025f}, {0.3025f, 0},             //  0: square
    {-0.05f, 0.8f}, {0, 1}, {0.05f, 0.8f},                              //  4: v arrow head
    {0.8f, -0.05f}, {1, 0}, {0.8f, 0.05f},                              //  7: u arrow head
    {0, 0.3f}, {0.3f, 0.3f}, {0.3f, 0}, {0.3f, 0.3f},                   // 10: outline of the square
    {0.2f, 0}, {0.8f, 0},                                               // 14: u line
    {0, 0.2f}, {0, 0.8f},                                               // 16: v line
};

// The band's points serve twice: all four as a quad, and in pairs as the lines along its outer and
// inner edge.
constexpr Point2 scaleShape[] = {
    {0, 0.6f}, {0.6f, 0}, {0.4f, 0}, {0, 0.4f},                         //  0: band
    {0.2f, 0}, {0.95f, 0},                                              //  4: u line
    {0, 0.2f}, {0, 0.95f},                                              //  6: v line
    {0.95f, 0.05f}, {1.05f, 0.05f}, {1.05f, -0.05f}, {0.95f, -0.05f},   //  8: u box
    {0.05f, 0.95f}, {0.05f, 1.05f}, {-0.05f, 1.05f}, {-0.05f, 0.95f},   // 12: v box
};

/// These follow the two circles and the strip between them.
constexpr int rotateMarksStart = 4 * ringSegments;
// The first two points repeat the outer and inner point with which the strip begins. The second
// also starts the u spoke, so the two must stay at the front and in this order.
constexpr Point2 rotateMarks[] = {
    {1, 0},                                                             //  0: closes the strip, with the next
    {innerRadius, 0}, {1, 0},                                           //  1: u spoke
    {0, innerRadius}, {0, 1},                                           //  3: v spoke
    {0.95f, 0.05f}, {1.05f, 0.05f}, {1.05f, -0.05f}, {0.95f, -0.05f},   //  5: u box
    {0.05f, 0.95f}, {0.05f, 1.05f}, {-0.05f, 1.05f}, {-0.05f, 0.95f},   //  9: v box
    {-0.025f, -0.025f}, {0.025f, 0.025f},                               // 13: cross
    {-0.025f, 0.025f}, {0.025f, -0.025f},
};
// clang-format on

std::vector<Point2> BuildRotateShape()
{
    // With 180 segments the outer circle takes 0 to 179, the inner circle 180 to 359 and the strip
    // 360 to 719. The marks are appended from 720.
    std::vector<Point2> shape(rotateMarksStart);
    for (int k = 0; k < ringSegments; ++k) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / ringSegments;
        const Point2 outer(std::cos(angle), std::sin(angle));
        // Outer and inner points alternate in the strip, as a triangle strip needs: for k = 1 they
        // go to 362 and 363.
        const int inStrip = 2 * (ringSegments + k);
        shape[k] = shape[inStrip] = outer;
        shape[ringSegments + k] = shape[inStrip + 1] = outer * innerRadius;
    }
    shape.insert(shape.end(), std::begin(rotateMarks), std::end(rotateMarks));
    return shape;
}

} // namespace

GizmoPart AxisGizmo::FindPart(Point2 uv) const
{
    // Tested before the arms, so that the middle wins where an arm runs close to it or through it.
    if (IsInside(uv, 0, 4))
        return GizmoPart::Both;

    const float tolerance = pickTolerance / scale;
    const auto distanceTo = [&](int line) { return DistanceToLine(uv, placed[line], placed[line + 1]); };
    // The distance alone is not enough, since a point past the end of an arm can still be near its
    // line; the projection confines the hit to the segment.
    const auto isOn = [&](int line) {
        return distanceTo(line) <= tolerance && ProjectsOntoSegment(uv, placed[line], placed[line + 1]);
    };
    // The two tips follow each other in the shape with equally many corners: 4 to 6 and 7 to 9 for
    // the move gizmo, 8 to 11 and 12 to 15 for the scale gizmo.
    const bool onArm = isOn(layout.uLine) || isOn(layout.vLine) ||
                       IsInside(uv, layout.tips, layout.tipCorners) ||
                       IsInside(uv, layout.tips + layout.tipCorners, layout.tipCorners);

    const float toU = distanceTo(layout.uLine);
    const float toV = distanceTo(layout.vLine);
    // A point inside a tip must also be within tolerance of one of the lines. The nearer line
    // names the axis, and a tie goes to V.
    if (onArm && std::min(toU, toV) <= tolerance)
        return toU < toV ? GizmoPart::AxisU : GizmoPart::AxisV;
    return GizmoPart::None;
}

// Splits the outline into a fan of triangles from its first corner: four corners from 0 give 0, 1,
// 2 and 0, 2, 3, and three corners give one triangle. This holds for convex outlines.
bool AxisGizmo::IsInside(Point2 uv, int first, int corners) const
{
    for (int i = first + 1; i + 1 < first + corners; ++i)
        if (IsInsideTriangle(uv, placed[first], placed[i], placed[i + 1]))
            return true;
    return false;
}

// The arrow heads carry no part, so while an arm is hovered its line changes colour and the heads
// do not.
HalvexMoveGizmo::HalvexMoveGizmo()
    : AxisGizmo({{GL_QUADS, 0, 4, paleYellow, GizmoPart::Both},
                 {GL_TRIANGLES, 4, 3, red},
                 {GL_TRIANGLES, 7, 3, green},
                 {GL_LINES, 10, 4, yellow},
                 {GL_LINES, 14, 2, yellow, GizmoPart::AxisU},
                 {GL_LINES, 16, 2, yellow, GizmoPart::AxisV}},
                {.uLine = 14, .vLine = 16, .tips = 4, .tipCorners = 3})
{}

std::vector<Point2> HalvexMoveGizmo::PlaceVertices() const
{
    return Place(moveShape, moveMagnification);
}

// Each box is drawn twice from the same four points, filled and then outlined.
HalvexScaleGizmo::HalvexScaleGizmo()
    : AxisGizmo({{GL_QUADS, 0, 4, paleYellow, GizmoPart::Both},
                 {GL_QUADS, 8, 4, red},
                 {GL_QUADS, 12, 4, green},
                 {GL_LINE_LOOP, 8, 4, red},
                 {GL_LINE_LOOP, 12, 4, green},
                 {GL_LINES, 0, 4, yellow},
                 {GL_LINES, 4, 2, yellow, GizmoPart::AxisU},
                 {GL_LINES, 6, 2, yellow, GizmoPart::AxisV}},
                {.uLine = 4, .vLine = 6, .tips = 8, .tipCorners = 4})
{}

std::vector<Point2> HalvexScaleGizmo::PlaceVertices() const
{
    return Place(scaleShape);
}

// The strip's 362 vertices run from 360 to 721, so they take in the first two marks, which close
// the ring. Its highlight alpha equals that of its usual colour, so hovering changes the hue and
// leaves it as faint.
HalvexRotateGizmo::HalvexRotateGizmo()
    : HalvexTransformGizmo(
          {{GL_TRIANGLE_STRIP, 2 * ringSegments, 2 * ringSegments + 2, faintYellow, GizmoPart::Both, 0.1f},
           {GL_LINE_LOOP, 0, ringSegments, yellow},
           {GL_LINE_LOOP, ringSegments, ringSegments, paleWhite},
           {GL_LINES, rotateMarksStart + 1, 2, red},
           {GL_LINES, rotateMarksStart + 3, 2, green},
           {GL_LINE_LOOP, rotateMarksStart + 5, 4, paleWhite},
           {GL_LINE_LOOP, rotateMarksStart + 9, 4, paleWhite},
           {GL_LINES, rotateMarksStart + 13, 4, paleWhite}})
{}

std::vector<Point2> HalvexRotateGizmo::PlaceVertices() const
{
    // The shape depends on neither the gizmo nor the view, so it is built at the first call and
    // reused; only Place runs each time.
    static const std::vector<Point2> shape = BuildRotateShape();
    return Place(shape);
}

GizmoPart HalvexRotateGizmo::FindPart(Point2 uv) const
{
    // Everything within the radius counts, including the space inside the inner circle that the
    // strip leaves empty. At a scale of 2 the radius is 0.1875.
    return Length(uv - centre) < size / scale ? GizmoPart::Both : GizmoPart::None;
}
