#pragma once

#include "model/UVClusterData.h"

inline Point2 VectorOf(const UVClusterData& data, int uvEdge)
{
    return data.UV(data.uvEdges[uvEdge].uvB) - data.UV(data.uvEdges[uvEdge].uvA);
}

/// The counter-clockwise turn, in radians, that takes the direction `from` to the direction `to`.
inline float AngleBetween(Point2 from, Point2 to)
{
    const Point2 a = Normalize(from);
    const Point2 b = Normalize(to);
    return std::atan2(CrossProd(a, b), DotProd(a, b));
}

/// The sum of some edge vectors, and of their lengths.
struct EdgeSum
{
    Point2 vector;
    float length = 0;

    void Add(Point2 edge)
    {
        vector += edge;
        length += Length(edge);
    }

    /// False when the edges cancel out, as those of a closed loop do: what is left then is rounding noise.
    bool HasDirection() const
    {
        constexpr float noise = 1e-4f;
        return Length(vector) > noise * length;
    }
};
