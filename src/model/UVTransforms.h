#pragma once

#include "sdk/core/Point.h"

#include <numbers>

inline float DegreesToRadians(float degrees)
{
    return static_cast<float>(degrees * (std::numbers::pi / 180));
}

inline float RadiansToDegrees(float radians)
{
    return static_cast<float>(radians * (180 / std::numbers::pi));
}

/// A counter-clockwise turn about a pivot.
class UVRotation
{
public:
    /// With an `aspect`, the turn is rigid in a picture that stretches u and v by those factors.
    UVRotation(Point2 about, float radians, Point2 aspect = {1, 1})
        : pivot(about), cosine(std::cos(radians)), sine(std::sin(radians)), stretch(aspect.x / aspect.y)
    {}

    Point2 operator()(Point2 uv) const
    {
        const Point2 d = uv - pivot;
        return pivot + Point2(cosine * d.x - sine * d.y / stretch, sine * d.x * stretch + cosine * d.y);
    }

private:
    Point2 pivot;
    float cosine;
    float sine;
    float stretch;
};

/// A scaling about a pivot. An axis whose factor is 1 keeps its coordinates exactly.
struct UVScaling
{
    Point2 pivot;
    Point2 factor;

    Point2 operator()(Point2 uv) const
    {
        return {Scale(uv.x, pivot.x, factor.x), Scale(uv.y, pivot.y, factor.y)};
    }

private:
    static float Scale(float value, float about, float by)
    {
        return by == 1 ? value : std::fma(value - about, by, about);
    }
};
