/*
 * Splits map vertices in two passes that edit the map and read tables made before either pass. The
 * first finds UV vertices where more than two boundary edges meet and splits the fans of faces
 * round their mesh vertices. The second, on request, separates mesh vertices that share a UV
 * vertex away from any border. The faces' map corners are read live, so the second pass sees what
 * the first has already moved.
 */
#include "model/UVClusterData.h"
#include "model/VertexFans.h"

namespace {

/// On a sound border a UV vertex has one boundary edge arriving and one leaving.
constexpr int soundBoundaryValence = 2;

/// The mesh edges of the seams and open edges at a UV vertex.
IndexList BoundaryEdgesAt(const UVClusterData& data, int uvVertex)
{
    IndexList edges;
    for (const int id : data.UvVertMapUVEdges[uvVertex])
        if (data.uvEdges[id].IsBoundary())
            edges.push_back(data.uvEdges[id].meshEdge);
    return edges;
}

/// Returns whether there was any.
bool SplitBowTies(const UVClusterData& data)
{
    UBuffer boundary(data.uvVertexCount);
    for (const auto& shell : data.shells)
        boundary.AppendUnique(shell->boundaryUVVertices);

    Buffer vertices;
    // Marked by mesh edge, not UV edge, because the fans are walked round mesh vertices.
    BitArray cutEdges(data.edgeCount);
    // Edges are counted across all shells at the vertex: two shells that touch in one UV vertex
    // bring 2 + 2 = 4 edges, which is more than 2.
    for (const int uvVertex : boundary)
        if (const IndexList edges = BoundaryEdgesAt(data, uvVertex); edges.size() > soundBoundaryValence) {
            vertices.Append(data.UvVertMapVerts[uvVertex]);
            for (const int edge : edges)
                cutEdges.Set(edge);
        }

    const MappedMesh source(data.Mesh(), data.mapChannel);
    FanWalker walker(source.mesh, source.seams);
    for (const int vertex : vertices)
        SplitFans(*data.map, walker.Walk(vertex, FirstEdgeAt(source.mesh, vertex, cutEdges)));
    return !vertices.empty();
}

// Matches a corner on both its mesh and its map vertex. It relies on each live face having as many
// map corners as mesh corners, since one index serves both lists.
Tab<Corner> CornersUsing(const UVClusterData& data, int vertex, int uvVertex)
{
    const MNMesh& mesh = data.Mesh();
    Tab<Corner> corners;
    for (const int face : mesh.vfac[vertex])
        if (!mesh.f[face].GetFlag(MN_DEAD))
            for (int index = 0; index < mesh.f[face].Degree(); ++index)
                if (mesh.f[face].vtx[index] == vertex && data.map->f[face].tv[index] == uvVertex)
                    corners.push_back({face, index});
    return corners;
}

void SplitSharedInnerVertices(const UVClusterData& data)
{
    for (int uvVertex = 0; uvVertex < data.uvVertexCount; ++uvVertex) {
        if (data.UvVertMapVerts[uvVertex].size() < 2 || !BoundaryEdgesAt(data, uvVertex).empty())
            continue;
        // A corner that already moved to another map vertex no longer matches, so the list can be
        // empty, and then there is nothing to separate.
        for (const int vertex : data.UvVertMapVerts[uvVertex])
            if (const Tab<Corner> corners = CornersUsing(data, vertex, uvVertex); !corners.empty())
                GiveOwnMapVertex(*data.map, corners);
    }
}

} // namespace

bool UVClusterData::CleanUpUVs(bool splitShared)
{
    const bool hadBowTies = SplitBowTies(*this);
    if (splitShared)
        SplitSharedInnerVertices(*this);
    return !hadBowTies;
}
