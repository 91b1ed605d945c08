#pragma once

#include "model/IndexTable.h"

#include "sdk/mesh/MNMesh.h"

#include <array>

/// One side of a mesh edge in UV space. A map seam has two, with consecutive ids; any other edge has one.
struct UVEdge
{
    int face = -1;
    /// -1 on an open edge.
    int otherFace = -1;
    /// The UV vertices at the side's corner of `face` and at the next corner.
    int uvA = -1;
    int uvB = -1;
    /// The mesh vertices at the ends of the first side, which the twin of a seam shares in the same order.
    int vertA = -1;
    int vertB = -1;
    int meshEdge = -1;
    bool seam = false;
    /// The mesh edge is open.
    bool border = false;

    bool IsBoundary() const { return seam || border; }
    int OtherUV(int uvVertex) const { return uvA == uvVertex ? uvB : uvA; }
};

/// The first two boundary UV edges that meet at a UV vertex on a seam or an open edge; -1 for none.
struct SeamVert
{
    int firstEdge = -1;
    int secondEdge = -1;
};

/// Where a face's triangles lie in `Triangulation`: `count` UV vertices, three a triangle, from `start`.
struct FaceTri
{
    int count = 0;
    int start = 0;
};

// The tables of one map channel, in the four groups that are built side by side. A face is live unless it is
// flagged dead, and consistent when its map face has as many corners as it has.

struct TriangulationTables
{
    /// The triangles of every live, consistent face.
    Tab<int> Triangulation;
    Tab<FaceTri> TriangulationData;

    std::span<const int> TrianglesOf(int face) const
    {
        const FaceTri range = TriangulationData[face];
        return std::span(Triangulation).subspan(range.start, range.count);
    }
};

struct VertexTables
{
    /// The mesh vertex of each UV vertex, the last met where there are several; -1 for an unused one.
    Tab<int> UvVertMapVert;
    /// The distinct mesh vertices of each UV vertex, and the distinct UV vertices of each mesh vertex.
    IndexTable UvVertMapVerts;
    IndexTable VertMapUVVerts;
};

struct EdgeTables
{
    /// A slot for each mesh edge and one more for each map seam. Slots that no live face needs stay empty.
    Tab<UVEdge> uvEdges;
    /// For each face, the UV edge that starts at each corner.
    IndexTable FaceMapUVEdges;
    /// For each mesh edge: both sides of a seam, the same UV edge twice on any other inner edge, the UV edge
    /// and -1 on an open edge, and -1 twice when no live face reaches it.
    Tab<std::array<int, 2>> EdgeMapUVEdges;
    /// The UV edges that start or end at each UV vertex, ascending.
    IndexTable UvVertMapUVEdges;
    /// One for each UV vertex; those away from seams and open edges hold no edge.
    Tab<SeamVert> seamVertices;
};

struct FaceTables
{
    /// The faces that use each UV vertex.
    IndexTable UvVertMapFaces;
};

/// What the table builders read. They change nothing, so they can run on threads of their own.
struct MappedMesh
{
    MappedMesh(const MNMesh& polygons, int channel);

    bool IsLive(int face) const { return !mesh.f[face].GetFlag(MN_DEAD); }
    /// 0 for a face that has no map face.
    int MapDegree(int face) const { return face < map.FNum() ? map.f[face].Degree() : 0; }
    bool IsUsable(int face) const { return IsLive(face) && MapDegree(face) == mesh.f[face].Degree(); }
    /// The live face on the other side of `edge`, or -1.
    int FaceAcross(int edge, int face) const;

    const MNMesh& mesh;
    const MNMap& map;
    BitArray seams;
    /// The first live face that is not consistent, or -1. With one, only the triangulation has any entries.
    int inconsistentFace = -1;
};

TriangulationTables BuildTriangulation(const MappedMesh& source);
VertexTables BuildVertexMaps(const MappedMesh& source);
EdgeTables BuildEdgeMaps(const MappedMesh& source);
FaceTables BuildUvVertMapFaces(const MappedMesh& source);
