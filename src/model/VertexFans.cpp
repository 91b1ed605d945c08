/*
 * Sorts the faces round a mesh vertex into fans, runs of adjoining corners that no separating edge
 * cuts, and can give each fan a map vertex of its own. `Walk` orders the start edges, and the two
 * helpers below it follow the corner table from each and append to one cluster. They share
 * `visited`, which keeps a corner from landing in two fans.
 */
#include "model/VertexFans.h"

FanWalker::FanWalker(const MNMesh& polygons, const BitArray& separatingEdges)
    : mesh(polygons), separators(separatingEdges), table(polygons), visited(table.KeyCount())
{}

VertexFaceCluster FanWalker::Walk(int vertex, int startEdge)
{
    const IndexList& edges = mesh.vedg[vertex];
    IndexList starts;
    std::ranges::copy_if(edges, std::back_inserter(starts),
                         [&](int edge) { return static_cast<bool>(table.OpenSide(edge)); });
    if (!starts.empty()) {
        // The last open edge goes first and the rest ascend: 4, 9, 12, 7 becomes 7, 4, 9, 12. This
        // fixes the order of the fans.
        std::swap(starts[0], starts.back());
        std::sort(starts.begin() + 1, starts.end());
    }
    // What the open edges do not lead to are closed rings of faces, several at a non-manifold vertex.
    // Entering a ring between its separators would cut a fan in two.
    if (startEdge >= 0)
        starts.push_back(startEdge);
    std::ranges::copy_if(edges, std::back_inserter(starts), [&](int edge) { return separators[edge]; });
    // Every edge is tried, so a ring without separators is found too; repeated edges add nothing,
    // as their corners are already visited.
    std::ranges::copy(edges, std::back_inserter(starts));

    VertexFaceCluster cluster{vertex, {}, {}};
    visited.Clear();
    for (const int edge : starts)
        WalkFromEdge(edge, cluster);
    return cluster;
}

// Chooses the corner at the vertex and the direction that leads away from `edge`, so that the
// first fan begins at that edge.
void FanWalker::WalkFromEdge(int edge, VertexFaceCluster& cluster)
{
    Corner side = table.OpenSide(edge);
    if (!side) {
        const int face = mesh.e[edge].f1;
        if (mesh.f[face].GetFlag(MN_DEAD))
            return;
        side = {face, mesh.f[face].EdgeIndex(edge)};
    }
    // Both hold for an edge from the vertex to itself.
    if (table.VertexOf(side) == cluster.Vertex)
        WalkFromCorner(side, Direction::AcrossArrivingSide, cluster);
    if (table.VertexOf(table.Next(side)) == cluster.Vertex)
        WalkFromCorner(table.Next(side), Direction::AcrossLeavingSide, cluster);
}

void FanWalker::WalkFromCorner(Corner corner, Direction direction, VertexFaceCluster& cluster)
{
    const bool arriving = direction == Direction::AcrossArrivingSide;
    bool startsFan = true;
    while (!visited.Contains(table.KeyOf(corner))) {
        visited.AppendUnique(table.KeyOf(corner));
        // Opened only for an unvisited corner, so no fan is ever empty.
        if (startsFan)
            cluster.Fans.push_back({});
        cluster.Fans.back().push_back(corner);

        const Corner exit = arriving ? table.Previous(corner) : corner;
        const Corner entry = table.Twin(exit);
        if (!entry)
            return;
        startsFan = separators[table.EdgeOf(exit)];
        // The twin runs the other way: across the arriving side it starts at the vertex, across
        // the leaving side it ends there, hence `Next`.
        corner = arriving ? entry : table.Next(entry);
    }
}

bool FanWalker::Touches(const Fan& fan, const BitArray& edges) const
{
    return std::ranges::any_of(fan, [&](Corner corner) {
        // A corner lies between its own edge and the previous one, so the edges that bound the fan
        // count too.
        return edges[table.EdgeOf(corner)] || edges[table.EdgeOf(table.Previous(corner))];
    });
}

bool HasBadVerts(const MNMesh& mesh)
{
    const CornerTable table(mesh);
    BitArray hasFan(mesh.VNum());
    bool found = false;
    ForEachFan(mesh, table, [&](const Tab<Corner>& fan) {
        const int vertex = table.VertexOf(fan[0]);
        // A second fan at a vertex makes it bad.
        found = found || hasFan[vertex];
        hasFan.Set(vertex);
    });
    return found;
}

int FirstEdgeAt(const MNMesh& mesh, int vertex, const BitArray& edges)
{
    const auto found = std::ranges::find_if(mesh.vedg[vertex], [&](int edge) { return edges[edge]; });
    // -1 suits `Walk`, which takes a negative start edge as none.
    return found != mesh.vedg[vertex].end() ? *found : -1;
}

void GiveOwnMapVertex(MNMap& map, const Fan& corners)
{
    // The fan must not be empty, and all its corners take the position of the first.
    const int copy = map.NewVert(map.v[MapVertexAt(map, corners[0])]);
    for (const Corner corner : corners)
        MapVertexAt(map, corner) = copy;
}

void SplitFans(MNMap& map, const VertexFaceCluster& cluster)
{
    // Three fans give three new map vertices; not even the first fan keeps the old one.
    for (const Fan& fan : cluster.Fans)
        GiveOwnMapVertex(map, fan);
}
