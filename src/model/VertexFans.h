#pragma once

#include "model/Buffer.h"

#include "sdk/mesh/CornerTable.h"

/// Consecutive faces round a vertex, in walking order. Each is given by its corner there, since a face may
/// pass a vertex twice or use one map vertex at several corners.
using Fan = Tab<Corner>;

/// A mesh vertex with the fans of faces round it.
struct VertexFaceCluster
{
    int Vertex = -1;
    /// In the order in which the walk closed them. None is empty.
    Tab<Fan> Fans;
    /// The indices of the fans that a stitch welds.
    Tab<int> MarkedFans;
};

/// Splits the faces round vertices into fans. Making one costs the whole mesh, a walk only its own faces.
/// It reads no map, so the maps may be rewritten between walks.
class FanWalker
{
public:
    /// A fan ends at an open edge, and at each of `separatingEdges`. Both arguments must outlive the walker.
    FanWalker(const MNMesh& polygons, const BitArray& separatingEdges);

    /// Puts each corner that a live face has at `vertex` into exactly one fan, on any mesh. The walk starts
    /// at the vertex's last open edge or, without one, at `startEdge`, which has to be a separator if the
    /// vertex has any; -1 leaves the choice to the walk.
    VertexFaceCluster Walk(int vertex, int startEdge);

    /// Whether a side of a face of `fan` that meets the vertex is one of `edges`.
    bool Touches(const Fan& fan, const BitArray& edges) const;

private:
    enum class Direction
    {
        AcrossArrivingSide,
        AcrossLeavingSide,
    };

    void WalkFromEdge(int edge, VertexFaceCluster& cluster);
    void WalkFromCorner(Corner corner, Direction direction, VertexFaceCluster& cluster);

    const MNMesh& mesh;
    const BitArray& separators;
    CornerTable table;
    UBuffer visited;
};

/// Whether the faces round some vertex of a filled-in mesh form more than one fan, so that
/// `MNMesh::EliminateBadVerts` would split it. On a mesh without such a vertex it costs what that call does.
bool HasBadVerts(const MNMesh& mesh);

/// The first of the edges round `vertex` that is one of `edges`, or -1.
int FirstEdgeAt(const MNMesh& mesh, int vertex, const BitArray& edges);

inline int& MapVertexAt(MNMap& map, Corner corner)
{
    return map.f[corner.face].tv[corner.index];
}

/// Points all of `corners` at a new copy of the first one's map vertex.
void GiveOwnMapVertex(MNMap& map, const Fan& corners);
/// Gives every fan a map vertex of its own. The replaced ones stay in the map.
void SplitFans(MNMap& map, const VertexFaceCluster& cluster);
