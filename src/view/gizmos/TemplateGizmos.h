#pragma once

#include "view/gizmos/HalvexTransformGizmo.h"

/// A gizmo with a middle for both axes, and for each axis a line that ends in a tip.
class AxisGizmo : public HalvexTransformGizmo
{
protected:
    /// Where the parts begin among the vertices. The middle is the quad at 0.
    struct Layout
    {
        int uLine;
        int vLine;
        /// The two tips follow one another.
        int tips;
        int tipCorners;
    };

    AxisGizmo(std::vector<Stroke> drawOrder, Layout parts)
        : HalvexTransformGizmo(std::move(drawOrder)), layout(parts)
    {}

private:
    GizmoPart FindPart(Point2 uv) const override;
    bool IsInside(Point2 uv, int first, int corners) const;

    Layout layout;
};

/// Two arrows and a square.
class HalvexMoveGizmo final : public AxisGizmo
{
public:
    HalvexMoveGizmo();

private:
    std::vector<Point2> PlaceVertices() const override;
};

/// Two lines that end in boxes, and a band between them.
class HalvexScaleGizmo final : public AxisGizmo
{
public:
    HalvexScaleGizmo();

private:
    std::vector<Point2> PlaceVertices() const override;
};

/// A disc with two spokes.
class HalvexRotateGizmo final : public HalvexTransformGizmo
{
public:
    HalvexRotateGizmo();

private:
    std::vector<Point2> PlaceVertices() const override;
    GizmoPart FindPart(Point2 uv) const override;
};
