/*
 * Splits a mapped mesh into shells, groups of faces joined across edges that are not seams. The
 * scan tries faces in ascending order, and each usable face not yet reached starts a new shell,
 * which the fill then completes before the scan goes on. One `FloodFill` serves the entire scan,
 * because its record of reached faces is what keeps a face out of a second shell.
 */
#include "model/ShellFinder.h"

#include "model/Buffer.h"

namespace {

/// Keeps its marks from shell to shell, so that each shell costs only its own size.
class FloodFill
{
public:
    explicit FloodFill(const MappedMesh& mappedMesh)
        : source(mappedMesh),
          reached(source.mesh.FNum()),
          vertices(source.mesh.VNum()),
          uvVertices(source.map.VNum()),
          boundaryUVVertices(source.map.VNum())
    {}

    bool CanEnter(int face) const { return !reached[face] && source.IsUsable(face); }

    void Fill(UVCluster& shell, int firstFace)
    {
        Enter(shell, firstFace);
        // The shell's face list doubles as the queue. It grows during the loop, so it is walked by
        // index with the size read afresh; iterators could be invalidated.
        for (int next = 0; next < shell.faces.size(); ++next)
            VisitCorners(shell, shell.faces[next]);
        shell.vertices = Take(vertices);
        shell.uvVertices = Take(uvVertices);
        shell.boundaryUVVertices = Take(boundaryUVVertices);
    }

private:
    // Hands over the entries and empties the list for the next shell, leaving its capacity in
    // place.
    static Tab<int> Take(UBuffer& list)
    {
        Tab<int> taken(list.begin(), list.end());
        list.Clear();
        return taken;
    }

    // Marks the face on entry and not when its corners are visited, so that a face met from two
    // neighbours is queued once.
    void Enter(UVCluster& shell, int face)
    {
        reached.Set(face);
        shell.faces.push_back(face);
    }

    void VisitCorners(UVCluster& shell, int face)
    {
        const MNFace& polygon = source.mesh.f[face];
        for (int corner = 0; corner < polygon.Degree(); ++corner) {
            const int uvVertex = source.map.f[face].tv[corner];
            vertices.AppendUnique(polygon.vtx[corner]);
            uvVertices.AppendUnique(uvVertex);

            const int edge = polygon.edg[corner];
            const int across = source.FaceAcross(edge, face);
            // An open edge has no face across, so it marks the boundary but is not listed as a
            // seam. A seam with this shell on both sides is met from each face, and so is listed
            // twice.
            if (across >= 0 && source.seams[edge])
                shell.seamEdges.push_back(edge);
            if (across < 0 || source.seams[edge])
                boundaryUVVertices.AppendUnique(uvVertex);
            else if (CanEnter(across))
                Enter(shell, across);
        }
    }

    const MappedMesh& source;
    BitArray reached;
    UBuffer vertices;
    UBuffer uvVertices;
    UBuffer boundaryUVVertices;
};

} // namespace

Tab<std::unique_ptr<UVCluster>> FindShells(UVClusterData& owner, const MappedMesh& source)
{
    Tab<std::unique_ptr<UVCluster>> shells;
    FloodFill fill(source);
    for (int face = 0; face < source.mesh.FNum(); ++face)
        if (fill.CanEnter(face)) {
            shells.push_back(std::make_unique<UVCluster>(owner));
            fill.Fill(*shells.back(), face);
            shells.back()->UpdateBounds();
        }
    return shells;
}
