/*
 * Builds the lookup tables that tie the faces, edges and vertices of a mesh to the UV elements of
 * one map channel. The four builders read a `MappedMesh` and write only the tables they return, so
 * none depends on another having run. A live face whose map face has another corner count stops
 * the corner and vertex walks, which leaves the vertex, edge and face tables without entries. The
 * triangulation judges each face by itself and keeps the usable ones.
 */
#include "model/UVTopology.h"

namespace {

/// Calls `visit(face, corner)` for the corners of the live faces, unless the map is inconsistent.
void ForEachCorner(const MappedMesh& source, const auto& visit)
{
    if (source.inconsistentFace >= 0)
        return;
    for (int face = 0; face < source.mesh.FNum(); ++face)
        if (source.IsLive(face))
            for (int corner = 0; corner < source.mesh.f[face].Degree(); ++corner)
                visit(face, corner);
}

/// Calls `visit(vertex, face, uvVertex)` for the faces round the live vertices, unless the map is
/// inconsistent.
void ForEachFaceRoundVertices(const MappedMesh& source, const auto& visit)
{
    if (source.inconsistentFace >= 0)
        return;
    const MNMesh& mesh = source.mesh;
    for (int vertex = 0; vertex < mesh.VNum(); ++vertex)
        if (!mesh.v[vertex].GetFlag(MN_DEAD))
            for (const int face : mesh.vfac[vertex])
                if (source.IsLive(face))
                    visit(vertex, face, source.map.f[face].tv[mesh.f[face].VertIndex(vertex)]);
}

// The last corner wraps, so in a quad corner 3 runs to corner 0. With no live face across, the
// side is a border and not a seam, even where the seam bit is set; `AddUVEdges` then looks for no
// twin in a dead face.
UVEdge SideOf(const MappedMesh& source, int face, int corner)
{
    const MNFace& polygon = source.mesh.f[face];
    const IndexList& uvs = source.map.f[face].tv;
    const int next = (corner + 1) % polygon.Degree();
    const int edge = polygon.edg[corner];
    const int across = source.FaceAcross(edge, face);
    return {face,
            across,
            uvs[corner],
            uvs[next],
            polygon.vtx[corner],
            polygon.vtx[next],
            edge,
            across >= 0 && source.seams[edge],
            across < 0};
}

// Keeps the first two edges to arrive and drops later ones. An edge whose two ends are the same UV
// vertex takes both slots there if they are free.
void RegisterBoundaryEdge(EdgeTables& tables, int id)
{
    for (const int uvVertex : {tables.uvEdges[id].uvA, tables.uvEdges[id].uvB}) {
        SeamVert& seamVert = tables.seamVertices[uvVertex];
        if (seamVert.firstEdge < 0)
            seamVert.firstEdge = id;
        else if (seamVert.secondEdge < 0)
            seamVert.secondEdge = id;
    }
}

/// Appends the UV edges of the mesh edge at a corner.
void AddUVEdges(EdgeTables& tables, const MappedMesh& source, int face, int corner)
{
    const int id = tables.uvEdges.size();
    const UVEdge side = SideOf(source, face, corner);
    tables.uvEdges.push_back(side);
    // With id 5, an inner edge gets {5, 5} and an open one {5, -1}; for a seam the second entry
    // becomes 6 below.
    tables.EdgeMapUVEdges[side.meshEdge] = {id, side.border ? -1 : id};
    if (side.seam) {
        UVEdge twin = SideOf(source, side.otherFace, source.mesh.f[side.otherFace].EdgeIndex(side.meshEdge));
        // Where this side runs from mesh vertex 4 to 7, a neighbour wound the same way runs from 7
        // to 4. Only the mesh vertices are put back in the first side's order; `uvA` and `uvB`
        // keep the order of the twin's own face.
        twin.vertA = side.vertA;
        twin.vertB = side.vertB;
        tables.uvEdges.push_back(twin);
        tables.EdgeMapUVEdges[side.meshEdge][1] = id + 1;
        RegisterBoundaryEdge(tables, id + 1);
    }
    if (side.IsBoundary())
        RegisterBoundaryEdge(tables, id);
}

} // namespace

// The channel must have a map, since the pointer is dereferenced here.
MappedMesh::MappedMesh(const MNMesh& polygons, int channel)
    : mesh(polygons), map(*polygons.M(channel)), seams(polygons.ENum())
{
    for (int edge = 0; edge < mesh.ENum(); ++edge)
        seams.Set(edge, mesh.IsEdgeMapSeam(channel, edge));
    for (int face = 0; face < mesh.FNum() && inconsistentFace < 0; ++face)
        if (IsLive(face) && !IsUsable(face))
            inconsistentFace = face;
}

int MappedMesh::FaceAcross(int edge, int face) const
{
    const int other = mesh.e[edge].OtherFace(face);
    return other >= 0 && IsLive(other) ? other : -1;
}

TriangulationTables BuildTriangulation(const MappedMesh& source)
{
    TriangulationTables tables;
    tables.Triangulation.reserve(3 * source.mesh.TriNum());
    // Faces that are passed over below keep a count of 0, for which `TrianglesOf` gives an empty
    // span.
    tables.TriangulationData.resize(source.mesh.FNum());
    Tab<int> corners;
    for (int face = 0; face < source.mesh.FNum(); ++face) {
        if (!source.IsUsable(face))
            continue;
        source.mesh.f[face].GetTriangles(corners);
        // The start is the size before this face's corners are appended: a quad followed by a
        // triangle gives {6, 0} and {3, 6}.
        tables.TriangulationData[face] = {corners.size(), tables.Triangulation.size()};
        for (const int corner : corners)
            tables.Triangulation.push_back(source.map.f[face].tv[corner]);
    }
    return tables;
}

VertexTables BuildVertexMaps(const MappedMesh& source)
{
    const MNMesh& mesh = source.mesh;
    const auto forEachPair = [&](const auto& visit) {
        ForEachCorner(source, [&](int face, int corner) {
            if (const int vertex = mesh.f[face].vtx[corner]; !mesh.v[vertex].GetFlag(MN_DEAD))
                visit(vertex, source.map.f[face].tv[corner]);
        });
    };

    VertexTables tables;
    tables.UvVertMapVert = Tab<int>(source.map.VNum(), -1);
    forEachPair([&](int vertex, int uvVertex) { tables.UvVertMapVert[uvVertex] = vertex; });
    tables.VertMapUVVerts = IndexTable(mesh.VNum(), forEachPair);
    // A UV vertex shared by four quads round a mesh vertex is listed four times until now. The
    // reverse table is filled from this one, so the repeats have to go first.
    tables.VertMapUVVerts.RemoveRepeats(source.map.VNum());
    tables.UvVertMapVerts = IndexTable(source.map.VNum(), [&](const auto& add) {
        for (int vertex = 0; vertex < mesh.VNum(); ++vertex)
            for (const int uvVertex : tables.VertMapUVVerts[vertex])
                add(uvVertex, vertex);
    });
    return tables;
}

EdgeTables BuildEdgeMaps(const MappedMesh& source)
{
    const MNMesh& mesh = source.mesh;
    const int slots = mesh.ENum() + source.seams.NumberSet();

    EdgeTables tables;
    tables.uvEdges.reserve(slots);
    tables.seamVertices.resize(source.map.VNum());
    tables.EdgeMapUVEdges = Tab<std::array<int, 2>>(mesh.ENum(), {-1, -1});
    ForEachCorner(source, [&](int face, int corner) {
        // The second face on an edge finds the entry filled, so an edge is made once, from its
        // lowest-numbered live face.
        if (tables.EdgeMapUVEdges[mesh.f[face].edg[corner]][0] < 0)
            AddUVEdges(tables, source, face, corner);
    });

    tables.FaceMapUVEdges = IndexTable(mesh.FNum(), [&](const auto& add) {
        ForEachCorner(source, [&](int face, int corner) {
            // For a seam with {5, 6}, the face that made 5 gets 5 and the face across gets 6. On
            // an inner edge both entries are equal, so either choice is right.
            const auto [first, second] = tables.EdgeMapUVEdges[mesh.f[face].edg[corner]];
            add(face, tables.uvEdges[first].face == face ? first : second);
        });
    });
    tables.UvVertMapUVEdges = IndexTable(source.map.VNum(), [&](const auto& add) {
        for (int id = 0; id < tables.uvEdges.size(); ++id) {
            add(tables.uvEdges[id].uvA, id);
            add(tables.uvEdges[id].uvB, id);
        }
    });
    // Padding comes last, because the loop above would otherwise index the table with the -1 ends
    // of empty slots.
    tables.uvEdges.resize(slots);
    return tables;
}

FaceTables BuildUvVertMapFaces(const MappedMesh& source)
{
    return {IndexTable(source.map.VNum(), [&](const auto& add) {
        ForEachFaceRoundVertices(source, [&](int, int face, int uvVertex) { add(uvVertex, face); });
    })};
}
