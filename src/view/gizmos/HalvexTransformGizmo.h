#pragma once

#include "view/render/HalvexDrawable.h"

#include <vector>

enum class GizmoPart
{
    None,
    AxisU,
    AxisV,
    /// The middle of the move and scale gizmos, and the whole of the rotate gizmo.
    Both,
    // The handles of the free-form gizmo
    LowerLeft,
    LowerRight,
    UpperRight,
    UpperLeft,
    Bottom,
    Top,
    Left,
    Right,
    Centre,
};

/// One run of a gizmo's vertices, and how it is drawn.
struct Stroke
{
    GLenum primitive;
    int first;
    int count;
    Colour colour;
    /// While this part is hovered, the stroke is highlighted instead.
    GizmoPart part = GizmoPart::None;
    float highlightAlpha = 1;
};

/// The handle with which the selection is dragged. It keeps its size on screen whatever the zoom.
class HalvexTransformGizmo : public HalvexDrawable
{
public:
    /// In UV.
    Point2 centre;

    bool IsVisible() const { return visible; }
    /// A hidden gizmo draws nothing and has no hovered part.
    void SetVisible(bool show);

    /// The geometry and the pick tolerance are divided by `viewScale`, which keeps the gizmo's size on
    /// screen.
    void SetScale(float viewScale) { scale = viewScale; }
    /// Places the geometry, divided by the scale and by the camera's `viewAspect`.
    void UpdateGeometry(Point2 viewAspect);
    /// The part at `uv`, which stays the hovered part until the next test.
    GizmoPart HitTest(Point2 uv);
    GizmoPart HoveredPart() const { return hoveredPart; }

    void Draw(const Frame& frame) const final;

protected:
    /// At a view scale of 1, in UV.
    static constexpr float size = 0.375f;
    static constexpr float pickTolerance = 0.02f;

    explicit HalvexTransformGizmo(std::vector<Stroke> drawOrder) : strokes(std::move(drawOrder)) {}

    /// The vertices that the strokes refer to, in UV.
    virtual std::vector<Point2> PlaceVertices() const = 0;
    virtual GizmoPart FindPart(Point2 uv) const = 0;

    /// `shape`, which lies round the origin, at the gizmo's centre and `magnification` times its size.
    std::vector<Point2> Place(std::span<const Point2> shape, float magnification = 1) const;

    float scale = 1;
    Point2 aspect{1, 1};
    std::vector<Point2> placed;

private:
    std::vector<Stroke> strokes;
    bool visible = false;
    GizmoPart hoveredPart = GizmoPart::None;
};

namespace GizmoColour {

inline const Colour red{1, 0, 0, 1};
inline const Colour green{0, 1, 0, 1};
inline const Colour yellow{1, 1, 0, 1};

} // namespace GizmoColour
