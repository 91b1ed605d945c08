/*
 * Measures distances in pixels between points, triangles and shells, in double precision with
 * complex numbers as vectors, and counts folded triangles. A shell is first split into triangles,
 * and the gap between two shells is the least distance over the pairs of their triangles. That
 * distance in turn comes from the corners of both and from a test for sides that cross.
 */
#include "support/ExactShapes.h"

namespace {

double Cross(Pixel a, Pixel b)
{
    // This is a.x * b.y - a.y * b.x, positive when b points to the left of a: 1 for a = (1, 0) and
    // b = (0, 1).
    return (std::conj(a) * b).imag();
}

/// The segment seen from its end nearer to `point`, so that a far-off other end does not swamp the offset.
struct SegmentView
{
    SegmentView(Pixel from, Pixel to, Pixel point)
        : flipped(std::norm(point - to) < std::norm(point - from)),
          along(flipped ? from - to : to - from),
          offset(point - (flipped ? to : from))
    {}

    /// Positive when `point` lies to the left of the line from `from` to `to`.
    double Side() const { return flipped ? -Cross(along, offset) : Cross(along, offset); }

    // Must stay the first member, because the initialisers of the other two read it.
    bool flipped;
    Pixel along;
    Pixel offset;
};

/// 0 inside the triangle.
double Distance(Pixel point, const Triangle& triangle)
{
    double nearest = INFINITY;
    int turns = 0;
    for (int i = 0; i < 3; ++i) {
        const SegmentView side(triangle[i], triangle[(i + 1) % 3], point);
        // The real part of the quotient is the foot of the perpendicular as a share of the side,
        // clamped to its ends. A side without length counts as a point, which avoids a division by
        // zero.
        const double t = side.along == 0.0 ? 0 : std::clamp((side.offset / side.along).real(), 0.0, 1.0);
        nearest = std::min(nearest, std::norm(side.offset - t * side.along));
        turns += (side.Side() > 0) - (side.Side() < 0);
    }
    // Three equal signs mean inside, whichever way the triangle runs. A point on a side adds a 0
    // to the turns, but `nearest` is then 0 up to rounding.
    return std::abs(turns) == 3 ? 0 : std::sqrt(nearest);
}

double Distance(const Triangle& a, const Triangle& b)
{
    // True when p and q lie strictly on opposite sides of the line. An end that touches the other
    // side is left to the corner distances.
    const auto parts = [](Pixel from, Pixel to, Pixel p, Pixel q) {
        return SegmentView(from, to, p).Side() * SegmentView(from, to, q).Side() < 0;
    };
    double nearest = INFINITY;
    for (int i = 0; i < 3; ++i) {
        // Triangles that do not overlap are nearest at a corner of one of them, and a corner
        // inside the other gives 0. Only overlaps without such a corner are left to the side test.
        nearest = std::min({nearest, Distance(a[i], b), Distance(b[i], a)});
        for (int j = 0; j < 3; ++j)
            if (parts(a[i], a[(i + 1) % 3], b[j], b[(j + 1) % 3]) &&
                parts(b[j], b[(j + 1) % 3], a[i], a[(i + 1) % 3]))
                return 0;
    }
    return nearest;
}

double DistanceToNearest(const auto& shape, const std::vector<Triangle>& triangles)
{
    double nearest = INFINITY;
    for (const Triangle& triangle : triangles)
        nearest = std::min(nearest, Distance(shape, triangle));
    return nearest;
}

} // namespace

std::vector<Triangle> TrianglesOf(const UVCluster& shell, int resolution, Point2 origin)
{
    const auto pixelOf = [&](int vertex) {
        const Point2 uv = shell.owner->UV(vertex);
        return (Pixel(uv.x, uv.y) - Pixel(origin.x, origin.y)) * static_cast<double>(resolution);
    };
    std::vector<Triangle> triangles;
    for (const int face : shell.faces)
        for (auto rest = shell.owner->TrianglesOf(face); !rest.empty(); rest = rest.subspan(3))
            triangles.push_back({pixelOf(rest[0]), pixelOf(rest[1]), pixelOf(rest[2])});
    return triangles;
}

double Distance(Pixel point, const std::vector<Triangle>& triangles)
{
    return DistanceToNearest(point, triangles);
}

double Gap(const UVCluster& a, const UVCluster& b, int resolution, double enough)
{
    // The free space between the boxes on each axis, negative where they overlap. The largest is a
    // lower bound of the gap: boxes 0.1 apart at resolution 100 are about 10 pixels apart, and
    // need no exact measure if `enough` is 8.
    const Point2 before = b.bounds.min - a.bounds.max, after = a.bounds.min - b.bounds.max;
    if (double{std::max({before.x, before.y, after.x, after.y})} * resolution >= enough)
        return enough;
    const std::vector<Triangle> others = TrianglesOf(b, resolution);
    double nearest = INFINITY;
    for (const Triangle& triangle : TrianglesOf(a, resolution))
        nearest = std::min(nearest, DistanceToNearest(triangle, others));
    // Can be more than `enough`, when the boxes are close but the shapes are not.
    return nearest;
}

int CountFolds(INode& node)
{
    const auto data = CreateUVClusterData(&node, 1);
    int folds = 0;
    for (int i = 0; i < data->Triangulation.size(); i += 3) {
        const auto corner = [&](int k) { return data->UV(data->Triangulation[i + k]); };
        // Negated, so that a triangle without area, or with a NaN in it, counts as a fold too.
        folds += !(CrossProd(corner(1) - corner(0), corner(2) - corner(0)) > 0);
    }
    return folds;
}
