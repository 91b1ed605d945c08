/*
 * Supplies the float points and vectors that the rest of the code calculates with, passed by
 * value. The operators work component by component and check nothing, so overflow or a division by
 * zero yields infinities or NaN, which `IsFinite` detects afterwards. Both `Normalize` and the 2D
 * `Length` rest on the 3D `Length`.
 */
#pragma once

#include <cmath>

struct Point2
{
    float x = 0;
    float y = 0;

    constexpr Point2() = default;
    constexpr Point2(float xValue, float yValue) : x(xValue), y(yValue) {}

    Point2 operator+(Point2 p) const { return {x + p.x, y + p.y}; }
    Point2 operator-(Point2 p) const { return {x - p.x, y - p.y}; }
    Point2 operator-() const { return {-x, -y}; }
    Point2 operator*(float s) const { return {x * s, y * s}; }
    Point2 operator/(float s) const { return {x / s, y / s}; }
    Point2& operator+=(Point2 p) { return *this = *this + p; }
    // Exact, with no tolerance: 0 equals -0, and a point with a NaN component does not equal
    // itself.
    bool operator==(const Point2&) const = default;
};

struct Point3
{
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Point3() = default;
    constexpr Point3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    Point2 XY() const { return {x, y}; }
    void SetXY(Point2 p) { *this = {p.x, p.y, z}; }

    Point3 operator+(Point3 p) const { return {x + p.x, y + p.y, z + p.z}; }
    Point3 operator-(Point3 p) const { return {x - p.x, y - p.y, z - p.z}; }
    Point3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Point3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Point3& operator+=(Point3 p) { return *this = *this + p; }
    bool operator==(const Point3&) const = default;
};

inline float DotProd(Point2 a, Point2 b)
{
    return a.x * b.x + a.y * b.y;
}

inline float DotProd(Point3 a, Point3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// Positive when `b` lies counter-clockwise of `a`.
inline float CrossProd(Point2 a, Point2 b)
{
    return a.x * b.y - a.y * b.x;
}

inline Point3 CrossProd(Point3 a, Point3 b)
{
    // Perpendicular to both: (1, 0, 0) and (0, 1, 0) give (0, 0, 1). Swapping the arguments flips
    // the sign, and parallel vectors give zero.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// Formed in double, so that the squares neither overflow nor vanish.
inline float Length(Point3 p)
{
    // A component of 1e30 squares to 1e60, far past the range of float but well within that of
    // double.
    const double x = p.x, y = p.y, z = p.z;
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

inline float Length(Point2 p)
{
    return Length(Point3(p.x, p.y, 0));
}

/// The unit vector along `p`; the zero vector stays zero.
template <class Point>
Point Normalize(Point p)
{
    const float length = Length(p);
    // The comparison is also false for NaN, so a point with a NaN component gives the zero vector.
    return length > 0 ? p / length : Point();
}

inline bool IsFinite(Point2 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

inline bool IsFinite(Point3 p)
{
    return IsFinite(p.XY()) && std::isfinite(p.z);
}
