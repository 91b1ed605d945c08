#pragma once

#include "sdk/core/Array.h"
#include "sdk/core/Point.h"
#include "sdk/mesh/IndexList.h"

#include <cstdint>
#include <span>

constexpr unsigned MN_SEL = 1;
constexpr unsigned MN_DEAD = 2;

class FlagUser
{
public:
    unsigned Flags() const { return flags; }
    bool GetFlag(unsigned flag) const { return (flags & flag) != 0; }
    void SetFlag(unsigned flag, bool on = true) { flags = on ? flags | flag : flags & ~flag; }

private:
    unsigned flags = 0;
};

struct MNVert : FlagUser
{
    Point3 p;
};

/// Face `f1` runs along the edge from `v1` to `v2`. `f2` is another face that runs the opposite way, or -1 on
/// an open edge. Any further use of the same two vertices is an edge of its own, as is each side of a face
/// from a vertex to itself, so a face lists each of its edges once.
struct MNEdge : FlagUser
{
    int v1 = -1;
    int v2 = -1;
    int f1 = -1;
    int f2 = -1;

    bool IsOpen() const { return f2 < 0; }
    int OtherFace(int face) const { return f1 == face ? f2 : f1; }
    int OtherVert(int vertex) const { return v1 == vertex ? v2 : v1; }
};

class MNFace : public FlagUser
{
public:
    IndexList vtx;
    /// Entry c runs from corner c to the next. Valid while the mesh is filled in.
    IndexList edg;
    std::uint32_t smGroup = 0;
    std::uint16_t material = 0;

    int Degree() const { return vtx.size(); }
    int TriNum() const { return std::max(Degree() - 2, 0); }
    int NextCorner(int corner) const { return corner + 1 < Degree() ? corner + 1 : 0; }
    /// Makes this a polygon over `vertices`; its edges come with the next `MNMesh::FillInMesh`.
    void MakePoly(std::span<const int> vertices);
    /// The first corner at `vertex`, or -1.
    int VertIndex(int vertex) const;
    /// The corner at which `edge` starts, or -1.
    int EdgeIndex(int edge) const;
    /// Replaces `corners` by the corner numbers of `Degree() - 2` triangles with the face's own winding.
    void GetTriangles(Tab<int>& corners) const;

private:
    friend class MNMesh;

    bool HasStoredTriangles() const { return triangleCorners.size() == 3 * TriNum(); }

    /// Empty where the fan from corner 0 serves, as it does for a triangle or a convex quad.
    IndexList triangleCorners;
};

using UVVert = Point3;

struct MNMapFace
{
    /// The map vertex of each corner.
    IndexList tv;

    int Degree() const { return tv.size(); }
    void MakePoly(std::span<const int> mapVertices);

    bool operator==(const MNMapFace&) const = default;
};

/// One map channel. Map face i belongs to mesh face i, but nothing makes the two agree.
struct MNMap
{
    Tab<UVVert> v;
    Tab<MNMapFace> f;

    int VNum() const { return v.size(); }
    int FNum() const { return f.size(); }
    void setNumVerts(int count) { v.resize(count); }
    void setNumFaces(int count) { f.resize(count); }
    /// Appends a map vertex and returns its index.
    int NewVert(UVVert position);

    bool operator==(const MNMap&) const = default;
};

/// Border loops of a mesh, each a list of open edges in the order of their faces' winding.
struct MNMeshBorder
{
    Tab<Tab<int>> loops;

    void Clear() { loops.clear(); }
};
