#pragma once

#include "sdk/mesh/MNMesh.h"

/// A corner of a face, which also stands for the side that starts there.
struct Corner
{
    int face = -1;
    int index = -1;

    explicit operator bool() const { return face >= 0; }
    bool operator==(const Corner&) const = default;
};

/// Calls `visit(corner)` for the corners of the live faces, in order.
template <class Visit>
void ForEachCorner(const MNMesh& mesh, Visit&& visit)
{
    for (int face = 0; face < mesh.FNum(); ++face)
        if (!mesh.f[face].GetFlag(MN_DEAD))
            for (int index = 0; index < mesh.f[face].Degree(); ++index)
                visit(Corner{face, index});
}

/// Steps between the corners of a filled-in mesh's live faces in constant time, whatever their degree. No two
/// corners step to the same one, so every walk ends at an open edge or comes back to its start.
class CornerTable
{
public:
    explicit CornerTable(const MNMesh& mesh) : faces(mesh.f), sides(mesh.ENum())
    {
        ForEachCorner(mesh, [&](Corner corner) {
            Sides& pair = sides[EdgeOf(corner)];
            (pair.first ? pair.second : pair.first) = corner;
        });
    }

    int VertexOf(Corner corner) const { return faces[corner.face].vtx[corner.index]; }
    int EdgeOf(Corner corner) const { return faces[corner.face].edg[corner.index]; }
    Corner Next(Corner corner) const { return {corner.face, faces[corner.face].NextCorner(corner.index)}; }
    Corner Previous(Corner corner) const
    {
        return {corner.face, (corner.index > 0 ? corner.index : faces[corner.face].Degree()) - 1};
    }
    /// A number below `KeyCount` that no other corner has: from its edge, and which side of that it is.
    int KeyOf(Corner corner) const
    {
        return 2 * EdgeOf(corner) + (sides[EdgeOf(corner)].first == corner ? 0 : 1);
    }
    int KeyCount() const { return 2 * sides.size(); }
    /// The side that runs the opposite way along the same edge; none on an open edge.
    Corner Twin(Corner corner) const
    {
        const Sides& pair = sides[EdgeOf(corner)];
        return pair.first == corner ? pair.second : pair.first;
    }
    /// The only side along `edge`; none unless the edge is open.
    Corner OpenSide(int edge) const { return sides[edge].second ? Corner() : sides[edge].first; }

    /// The corner at the same vertex across the side that ends at `corner`; none at the end of a fan.
    Corner NextInFan(Corner corner) const { return Twin(Previous(corner)); }
    /// Where the fan of `corner` starts: at an open side or, in a closed fan, at `corner` itself.
    Corner FirstInFan(Corner corner) const
    {
        Corner first = corner;
        while (const Corner twin = Twin(first)) {
            first = Next(twin);
            if (first == corner)
                break;
        }
        return first;
    }

private:
    using Sides = std::pair<Corner, Corner>;

    const Tab<MNFace>& faces;
    Tab<Sides> sides;
};

/// Calls `visit(corners)` for each fan of corners round a vertex, in walking order: the corners that hang
/// together over shared sides. A vertex with more than one is what `MNMesh::EliminateBadVerts` splits.
template <class Visit>
void ForEachFan(const MNMesh& mesh, const CornerTable& table, Visit&& visit)
{
    BitArray walked(table.KeyCount());
    Tab<Corner> fan;
    ForEachCorner(mesh, [&](Corner start) {
        if (walked[table.KeyOf(start)])
            return;
        fan.clear();
        for (Corner corner = table.FirstInFan(start); corner && !walked[table.KeyOf(corner)];
             corner = table.NextInFan(corner)) {
            walked.Set(table.KeyOf(corner));
            fan.push_back(corner);
        }
        visit(fan);
    });
}
