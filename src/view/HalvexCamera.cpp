#include "view/HalvexCamera.h"

#include <glm/ext/matrix_transform.hpp>

#include <algorithm>

namespace {

constexpr double zoomPerWheelStep = 1.1;
constexpr float zoomPerDraggedPixel = 0.005f;
constexpr float closestDragZoom = 1e6f;
constexpr float furthestDragZoom = 1e-5f;

} // namespace

glm::mat4 HalvexCamera::Projection() const
{
    const glm::mat4 moved = glm::translate(glm::mat4(1), {pan.x, pan.y, 0});
    return glm::scale(moved, {zoom * aspect.x, zoom * aspect.y, 0});
}

Point2 HalvexCamera::DeviceToUV(double x, double y) const
{
    return {static_cast<float>((x - pan.x) / zoom / aspect.x),
            static_cast<float>((y - pan.y) / zoom / aspect.y)};
}

void HalvexCamera::SetAspect(float width, float height)
{
    const Point2 stretch = Point2(width, height) / std::min(width, height);
    if (width > 0 && height > 0 && IsFinite(stretch))
        aspect = stretch;
}

void HalvexCamera::Pan(Point2 pixels, int longerSide)
{
    pan += Point2(pixels.x, -pixels.y) * (2 / static_cast<float>(longerSide));
}

void HalvexCamera::WheelZoom(float steps)
{
    ZoomBy(static_cast<float>(std::clamp(std::pow(zoomPerWheelStep, steps), 0.1, 10.0)));
}

void HalvexCamera::DragZoom(float pixels)
{
    // Beyond 200 pixels to the right in one step the factor turns negative.
    const float factor = 1 / (1 - zoomPerDraggedPixel * pixels);
    const float bounded = pixels > 0 ? std::max(factor, 0.5f) : factor;
    if (pixels > 0 ? zoom * bounded <= closestDragZoom : zoom * bounded >= furthestDragZoom)
        ZoomBy(bounded);
}

void HalvexCamera::ZoomBy(float factor)
{
    // The wheel has no limit of its own, but there would be no way back from zero or infinity.
    if (!std::isnormal(zoom * factor) || !IsFinite(pan * factor))
        return;
    zoom *= factor;
    pan = pan * factor;
}
