#pragma once

#include "sdk/core/Point.h"

#include <glm/mat4x4.hpp>

/// The view's 2D camera. A UV point is drawn at `zoom * aspect * uv + pan` in device coordinates, which span
/// -1 to 1 over the longer side of the window.
class HalvexCamera
{
public:
    float Zoom() const { return zoom; }
    Point2 Offset() const { return pan; }
    /// The factors that stretch u and v. One of them is 1, the other at least 1.
    Point2 Aspect() const { return aspect; }
    glm::mat4 Projection() const;
    /// The UV point that is drawn at device coordinates (x, y).
    Point2 DeviceToUV(double x, double y) const;

    /// Gives the unit square these proportions. Ignores a size that is not positive.
    void SetAspect(float width, float height);
    /// Moves the picture with a cursor that moved by `pixels`, y downwards, in a window of that longer side.
    void Pan(Point2 pixels, int longerSide);
    /// These zoom about the centre of the view: by 1.1 for each step of the wheel, or by a drag to the right.
    void WheelZoom(float steps);
    void DragZoom(float pixels);

private:
    void ZoomBy(float factor);

    float zoom = 1;
    Point2 pan;
    Point2 aspect{1, 1};
};
