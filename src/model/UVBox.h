#pragma once

#include "sdk/core/Point.h"

#include <algorithm>
#include <cfloat>

/// An axis-aligned box in UV space. It starts inverted, so that the first point added sets it.
struct UVBox
{
    Point2 min{FLT_MAX, FLT_MAX};
    Point2 max{-FLT_MAX, -FLT_MAX};

    void Add(Point2 p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    /// (0, 0) for a box without points.
    Point2 Centre() const { return min * 0.5f + max * 0.5f; }
};
