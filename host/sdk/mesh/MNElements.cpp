/*
 * Replaces and searches the corner lists of faces, and gives triangles as corner numbers rather
 * than vertex indices.
 */
#include "sdk/mesh/MNElements.h"

namespace {

int PositionOf(const IndexList& list, int value)
{
    const auto found = std::ranges::find(list, value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

void MNFace::MakePoly(std::span<const int> vertices)
{
    vtx = IndexList(vertices.begin(), vertices.end());
    // Edges and triangles refer to the old corners. With no triangles stored, `GetTriangles` falls
    // back to the fan.
    edg.clear();
    triangleCorners.clear();
}

int MNFace::VertIndex(int vertex) const
{
    return PositionOf(vtx, vertex);
}

int MNFace::EdgeIndex(int edge) const
{
    return PositionOf(edg, edge);
}

void MNFace::GetTriangles(Tab<int>& corners) const
{
    corners.resize(3 * TriNum());
    if (HasStoredTriangles()) {
        std::ranges::copy(triangleCorners, corners.begin());
        return;
    }
    // A face of five corners gives 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 0; i < TriNum(); ++i)
        std::ranges::copy(std::initializer_list<int>{0, i + 1, i + 2}, &corners[3 * i]);
}

void MNMapFace::MakePoly(std::span<const int> mapVertices)
{
    tv = IndexList(mapVertices.begin(), mapVertices.end());
}

int MNMap::NewVert(UVVert position)
{
    v.push_back(position);
    return VNum() - 1;
}
