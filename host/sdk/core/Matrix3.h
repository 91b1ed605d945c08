#pragma once

#include "sdk/core/Point.h"

/// An affine transform, given by where it sends the three axes and the origin. The default is the identity.
struct Matrix3
{
    Point3 xAxis{1, 0, 0};
    Point3 yAxis{0, 1, 0};
    Point3 zAxis{0, 0, 1};
    Point3 origin;

    bool operator==(const Matrix3&) const = default;
};

inline Point3 operator*(Point3 p, const Matrix3& m)
{
    return m.xAxis * p.x + m.yAxis * p.y + m.zAxis * p.z + m.origin;
}

/// The inverse of a transform that has one.
Matrix3 Inverse(const Matrix3& m);

/// A right-handed orthonormal frame whose third axis is the unit vector `normal` and whose first axis is
/// level. (0, 0, 1) and the zero vector give the identity.
Matrix3 MatrixFromNormal(Point3 normal);
