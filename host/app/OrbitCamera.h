#pragma once

#include "sdk/core/Point.h"

#include <QPointF>
#include <QSizeF>

#include <algorithm>

namespace host {

/// A parallel projection that circles a point, with the y axis up.
struct OrbitCamera
{
    Point3 centre;
    /// The radius round `centre` that fills the picture at zoom 1.
    double radius = 1;
    double zoom = 1;
    /// In radians.
    double yaw = 0.5;
    double pitch = 0.4;
    QSizeF size;

    bool operator==(const OrbitCamera&) const = default;
};

/// Takes world points to the pixels of a camera's picture.
class Projection
{
public:
    explicit Projection(const OrbitCamera& view)
        : camera(view),
          scale(view.zoom * std::min(view.size.width(), view.size.height()) / (2 * view.radius)),
          sinYaw(std::sin(view.yaw)),
          cosYaw(std::cos(view.yaw)),
          sinPitch(std::sin(view.pitch)),
          cosPitch(std::cos(view.pitch))
    {}

    QPointF operator()(Point3 p) const
    {
        const double x = double{p.x} - camera.centre.x;
        const double y = double{p.y} - camera.centre.y;
        const double z = double{p.z} - camera.centre.z;
        const double right = x * cosYaw - z * sinYaw;
        const double up = y * cosPitch - (x * sinYaw + z * cosYaw) * sinPitch;
        return {camera.size.width() / 2 + right * scale, camera.size.height() / 2 - up * scale};
    }

private:
    OrbitCamera camera;
    double scale;
    double sinYaw;
    double cosYaw;
    double sinPitch;
    double cosPitch;
};

} // namespace host
