#pragma once

#include "sdk/mesh/MNElements.h"

#include <glm/vec3.hpp>

#include <memory_resource>
#include <unordered_set>

/// The pairs of vertices that an edge joins, in either direction.
class VertexPairs
{
public:
    /// Also true of a vertex and itself, which no new edge should join either.
    bool Contains(int a, int b) const { return a == b || keys.contains(KeyOf(a, b)); }
    /// Whether the pair is new.
    bool Insert(int a, int b) { return a != b && keys.insert(KeyOf(a, b)).second; }
    void Erase(int a, int b) { keys.erase(KeyOf(a, b)); }
    void Reserve(int count) { keys.reserve(count); }

private:
    static std::uint64_t KeyOf(int a, int b)
    {
        return static_cast<std::uint64_t>(std::min(a, b)) << 32 | static_cast<unsigned>(std::max(a, b));
    }

    std::pmr::monotonic_buffer_resource memory;
    std::pmr::unordered_set<std::uint64_t> keys{&memory};
};

/// In a list of triangles, side 3t + k runs from the k-th corner of triangle t to the next.
inline int NextSide(int side)
{
    return side % 3 == 2 ? side - 2 : side + 1;
}

/// The corners of a face in space. In double, where no product of finite floats overflows or vanishes.
struct Polygon
{
    const Tab<MNVert>& points;
    const IndexList& vertices;

    int Degree() const { return vertices.size(); }
    glm::dvec3 Position(int corner) const
    {
        const Point3& p = points[vertices[corner]].p;
        return {p.x, p.y, p.z};
    }
    /// The normal of the plane in which the polygon has the most area, and twice that area long.
    glm::dvec3 Normal() const;
    /// Whether this is a quad that the diagonal from corner 0 cuts into two triangles facing the same way.
    bool IsQuadWithFan() const;
    /// The corner numbers of `Degree() - 2` triangles with the polygon's winding: the constrained Delaunay
    /// triangulation in its plane, if it is simple there. It has no diagonal from `joined` where that can be
    /// helped, even at the price of an overlap. The diagonals are added to `joined`.
    IndexList Triangulate(VertexPairs& joined) const;
};
