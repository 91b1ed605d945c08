#include "model/UVClusterData.h"

namespace {

constexpr int quadDegree = 4;
/// The number of UV edges at a grid's corners, and at its inner vertices.
constexpr int cornerValence = 2;
constexpr int innerValence = 4;

/// A UV edge as a walk meets it: the end that it starts from, and the face that lies behind it.
struct Step
{
    int edge;
    int from;
    int faceBehind = -1;
};

using Side = Tab<Step>;
/// The UV vertices of a grid, row by row.
using Lattice = Tab<Tab<int>>;

int ValenceOf(const UVClusterData& data, int uvVertex)
{
    return static_cast<int>(data.UvVertMapUVEdges[uvVertex].size());
}

/// The border that runs through the shell's last corner, cut at each corner. Empty when there is none, or
/// when it is no simple loop.
Tab<Side> WalkBorder(const UVCluster& shell)
{
    const UVClusterData& data = *shell.owner;
    int vertex = -1;
    for (const int candidate : shell.boundaryUVVertices)
        if (ValenceOf(data, candidate) == cornerValence)
            vertex = candidate;
    if (vertex < 0)
        return {};

    Tab<Side> sides;
    const int lastEdge = data.seamVertices[vertex].secondEdge;
    int edge = lastEdge;
    for (int steps = 0; steps < shell.boundaryUVEdges.size(); ++steps) {
        const SeamVert& edges = data.seamVertices[vertex];
        edge = edges.firstEdge == edge ? edges.secondEdge : edges.firstEdge;
        if (edge < 0 || ValenceOf(data, vertex) >= innerValence)
            break;
        if (ValenceOf(data, vertex) == cornerValence)
            sides.push_back({});
        sides.back().push_back({edge, vertex});
        if (edge == lastEdge)
            return sides;
        vertex = data.uvEdges[edge].OtherUV(vertex);
    }
    return {};
}

bool HasCountsOfGrid(const UVCluster& shell, const Tab<Side>& sides)
{
    const UVClusterData& data = *shell.owner;
    const auto isQuad = [&](int face) { return data.map->f[face].Degree() == quadDegree; };
    const auto isRegular = [&](int uvVertex) {
        const int valence = ValenceOf(data, uvVertex);
        return valence >= cornerValence && valence <= innerValence && data.UvVertMapVert[uvVertex] >= 0;
    };
    return sides.size() == 4 && sides[0].size() == sides[2].size() && sides[1].size() == sides[3].size() &&
           shell.faces.size() == std::int64_t{sides[0].size()} * sides[1].size() &&
           std::ranges::all_of(shell.faces, isQuad) && std::ranges::all_of(shell.uvVertices, isRegular);
}

/// Moves `step` to the opposite side of the quad ahead of it. False when there is none.
bool CrossQuad(const UVClusterData& data, Step& step)
{
    const UVEdge& edge = data.uvEdges[step.edge];
    if (edge.face == step.faceBehind && edge.IsBoundary())
        return false;
    const int face = edge.face == step.faceBehind ? edge.otherFace : edge.face;
    const IndexList& uvs = data.map->f[face].tv;
    const int corner = data.Mesh().f[face].EdgeIndex(edge.meshEdge);
    const int opposite = (corner + 2) % quadDegree;
    const int from = uvs[corner] == step.from ? uvs[(opposite + 1) % quadDegree] : uvs[opposite];
    step = {data.FaceMapUVEdges[face][opposite], from, face};
    return true;
}

/// The UV vertices along `row`; empty unless its edges join up.
Tab<int> ChainOf(const UVClusterData& data, const Side& row)
{
    Tab<int> chain{row[0].from};
    for (const Step& step : row) {
        if (step.from != chain.back())
            return {};
        chain.push_back(data.uvEdges[step.edge].OtherUV(step.from));
    }
    return chain;
}

/// Row 0 is the first side of the border. Empty unless the shell is a regular grid of quads.
Lattice FindLattice(const UVCluster& shell)
{
    const Tab<Side> sides = WalkBorder(shell);
    if (!HasCountsOfGrid(shell, sides))
        return {};

    const UVClusterData& data = *shell.owner;
    Side row = sides[0];
    Lattice lattice{ChainOf(data, row)};
    while (lattice.size() <= sides[1].size()) {
        for (Step& step : row)
            if (!CrossQuad(data, step))
                return {};
        lattice.push_back(ChainOf(data, row));
    }

    Tab<int> placed;
    for (const Tab<int>& chain : lattice)
        std::ranges::copy(chain, std::back_inserter(placed));
    Tab<int> wanted = shell.uvVertices;
    std::ranges::sort(placed);
    std::ranges::sort(wanted);
    return placed == wanted && std::ranges::none_of(lattice, &Tab<int>::empty) ? lattice : Lattice();
}

/// The distance of each of `points` places from the first, averaged over `lines` parallel lines of the
/// lattice.
Tab<float> MeanDistances(const UVClusterData& data, int lines, int points, const auto& uvVertexAt)
{
    const auto position = [&](int line, int point) {
        return data.Mesh().P(data.UvVertMapVert[uvVertexAt(line, point)]);
    };
    Tab<float> distances(points);
    for (int point = 1; point < points; ++point) {
        float sum = 0;
        for (int line = 0; line < lines; ++line)
            sum += Length(position(line, point) - position(line, point - 1));
        distances[point] = distances[point - 1] + sum / static_cast<float>(lines);
    }
    return distances;
}

/// Returns the height of the layout.
float LayOut(const UVClusterData& data, const Lattice& lattice)
{
    const int rows = lattice.size();
    const int columns = lattice[0].size();
    const Tab<float> along =
        MeanDistances(data, rows - 1, columns, [&](int line, int point) { return lattice[line][point]; });
    const Tab<float> across = MeanDistances(
        data, columns - 1, rows, [&](int line, int point) { return lattice[point][columns - 1 - line]; });

    const bool rowsAlongU = along.back() > across.back();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            data.map->v[lattice[row][column]].SetXY(rowsAlongU
                                                        ? Point2(along[column], across.back() - across[row])
                                                        : Point2(across[row], along[column]));
    return rowsAlongU ? across.back() : along.back();
}

} // namespace

bool UVCluster::StraightenGrid()
{
    const Lattice lattice = FindLattice(*this);
    return !lattice.empty() && EditUVs([&] {
        const bool wasMirrored = SignedUVArea() < 0;
        const float height = LayOut(*owner, lattice);
        // The walk may have gone round the border either way.
        if ((SignedUVArea() < 0) != wasMirrored)
            for (const int vertex : uvVertices)
                owner->map->v[vertex].y = height - owner->map->v[vertex].y;
    });
}
