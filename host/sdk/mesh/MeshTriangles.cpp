/*
 * Cuts faces into triangles, either as a stored list of corners or as real faces and edges. A
 * triangulation is a flat list of corner numbers, three per triangle. `Triangulate` takes each
 * face's own triangles where their diagonals are free, and otherwise asks `Polygon` for others
 * that avoid the vertex pairs in `joined`. `CutFace` then replaces the polygon, and the vertex
 * lists are rebuilt once at the end.
 */
#include "sdk/mesh/CornerTable.h"
#include "sdk/mesh/Polygon.h"

namespace {

/// Adds the diagonals of a face's triangles to `joined`, unless one of them is there already.
bool ClaimDiagonals(const MNFace& face, const Tab<int>& corners, VertexPairs& joined)
{
    IndexList claimed;
    for (int side = 0; side < corners.size(); ++side) {
        const int from = corners[side];
        const int to = corners[NextSide(side)];
        // Skips the face's own sides, and one of the two directions of each diagonal.
        if (to <= from + 1)
            continue;
        if (!joined.Insert(face.vtx[from], face.vtx[to])) {
            // Gives back what this face claimed, so that the new triangulation may use those
            // diagonals again.
            for (int i = 0; i < claimed.size(); i += 2)
                joined.Erase(claimed[i], claimed[i + 1]);
            return false;
        }
        claimed.push_back(face.vtx[from]);
        claimed.push_back(face.vtx[to]);
    }
    return true;
}

} // namespace

void MNMesh::RetriangulateFace(int face)
{
    const Polygon polygon{v, f[face].vtx};
    f[face].triangleCorners.clear();
    if (polygon.Degree() <= 3 || polygon.IsQuadWithFan())
        return;
    // Starts empty, so only repeats within this face are avoided; `Triangulate` checks against the
    // whole mesh.
    VertexPairs diagonals;
    f[face].triangleCorners = polygon.Triangulate(diagonals);
}

void MNMesh::Triangulate()
{
    FillInMesh();
    const auto needsCutting = [](const MNFace& face) { return face.Degree() > 3 && !face.GetFlag(MN_DEAD); };
    int diagonals = 0;
    // A face of n corners takes n - 3 diagonals and gains as many faces: a hexagon has 3 diagonals
    // and 4 triangles, one of which keeps the old place.
    for (const MNFace& face : f)
        diagonals += needsCutting(face) ? face.Degree() - 3 : 0;
    if (diagonals == 0)
        return;
    f.reserve(FNum() + diagonals);
    e.reserve(ENum() + diagonals);

    VertexPairs joined;
    joined.Reserve(ENum() + diagonals);
    for (const MNEdge& edge : e)
        if (!edge.GetFlag(MN_DEAD))
            joined.Insert(edge.v1, edge.v2);

    Tab<int> corners;
    // The count is fixed beforehand, as the faces that `CutFace` appends are triangles already.
    for (int face = 0, count = FNum(); face < count; ++face) {
        if (!needsCutting(f[face]))
            continue;
        f[face].GetTriangles(corners);
        if (!ClaimDiagonals(f[face], corners, joined)) {
            const IndexList others = Polygon{v, f[face].vtx}.Triangulate(joined);
            corners = {others.begin(), others.end()};
        }
        CutFace(face, corners);
    }
    BuildVertexLists();
}

void MNMesh::CutFace(int face, const Tab<int>& corners)
{
    const int triangles = corners.size() / 3;
    const int firstAppended = FNum();
    // With 20 faces, cutting face 7 into 4 triangles fills places 7, 20, 21 and 22.
    const auto faceOf = [&](int triangle) { return triangle == 0 ? face : firstAppended + triangle - 1; };

    // The first triangle replaces the map face that the others are cut from, so it comes last.
    for (int triangle = triangles - 1; triangle >= 0; --triangle) {
        const int* corner = &corners[3 * triangle];
        // Must run before the face is emptied below, because `MapAgrees` compares the map face
        // with the polygon's degree.
        CopyMapCorners(faceOf(triangle), {{{face, corner[0]}, {face, corner[1]}, {face, corner[2]}}});
    }

    const MNFace polygon = f[face];
    f[face].MakePoly({});
    for (int triangle = 1; triangle < triangles; ++triangle)
        f.push_back(f[face]);

    std::map<std::pair<int, int>, int> diagonals;
    // A side of the polygon keeps its edge and only changes face. A diagonal gets an edge when
    // first met, and its second triangle when met in reverse: for corners 0, 1, 2, 0, 2, 3, the
    // side 2 to 0 appends it and 0 to 2 finds it.
    for (int side = 0; side < corners.size(); ++side) {
        const int triangle = faceOf(side / 3);
        const int from = corners[side];
        const int to = corners[NextSide(side)];
        int edge = polygon.edg[from];
        if (to == polygon.NextCorner(from)) {
            (e[edge].f1 == face ? e[edge].f1 : e[edge].f2) = triangle;
        } else if (const auto twin = diagonals.find({to, from}); twin != diagonals.end()) {
            edge = twin->second;
            e[edge].f2 = triangle;
        } else {
            edge = AppendEdge(polygon.vtx[from], polygon.vtx[to], triangle);
            // A diagonal between two corners at the same vertex is not recorded, so each of its
            // sides gets an edge of its own.
            if (polygon.vtx[from] != polygon.vtx[to])
                diagonals[{from, to}] = edge;
        }
        f[triangle].vtx.push_back(polygon.vtx[from]);
        f[triangle].edg.push_back(edge);
    }
}
