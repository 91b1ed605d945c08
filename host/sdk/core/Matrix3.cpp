#include "sdk/core/Matrix3.h"

Matrix3 Inverse(const Matrix3& m)
{
    const float determinant = DotProd(m.xAxis, CrossProd(m.yAxis, m.zAxis));
    const Point3 a = CrossProd(m.yAxis, m.zAxis) / determinant;
    const Point3 b = CrossProd(m.zAxis, m.xAxis) / determinant;
    const Point3 c = CrossProd(m.xAxis, m.yAxis) / determinant;
    Matrix3 inverse{{a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}, {}};
    inverse.origin = (m.origin * inverse) * -1;
    return inverse;
}

Matrix3 MatrixFromNormal(Point3 normal)
{
    if (normal == Point3())
        return {};
    // Rounding noise in a normal that points straight up or down must not choose the first axis.
    const bool vertical = Length(normal.XY()) < 1e-6f;
    const Point3 level = vertical ? Point3(1, 0, 0) : Normalize(CrossProd(Point3(0, 0, 1), normal));
    return {level, CrossProd(normal, level), normal, {}};
}
