#pragma once

#include "sdk/core/Point.h"

#include <span>

/// Rendering limit: lines are drawn in their own colour, unlit, on top of the scene.
constexpr unsigned GW_OVERLAY = 0x20;

/// What a redraw callback draws into. Points are in world space.
class GraphicsWindow
{
public:
    virtual ~GraphicsWindow() = default;

    unsigned getRndLimits() const { return renderingLimits; }
    void setRndLimits(unsigned limits) { renderingLimits = limits; }
    /// Red, green and blue from 0 to 1.
    Point3 getLineColor() const { return lineColor; }
    void setLineColor(Point3 color) { lineColor = color; }

    /// Draws an open line through `points`.
    virtual void polyline(std::span<const Point3> points) = 0;

private:
    unsigned renderingLimits = 0;
    Point3 lineColor{1, 1, 1};
};
