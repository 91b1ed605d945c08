/*
 * Fits whole UV shells to the selected sides of seams. The selected sides are grouped by the shell
 * that lies across from them, and each such shell without a selected side of its own gets one
 * turn, scale and shift, fitted to all its edges in the group together. The two sides of a seam
 * are paired through their common mesh edge.
 */
#include "operations/SeamSnapping.h"

#include "model/Buffer.h"
#include "model/UVTransforms.h"
#include "operations/EdgeSum.h"

namespace {

int TwinOf(const UVClusterData& data, int seamSide)
{
    const auto [first, second] = data.EdgeMapUVEdges[data.uvEdges[seamSide].meshEdge];
    return first == seamSide ? second : first;
}

Point2 MidpointOf(const UVClusterData& data, int uvEdge)
{
    return data.UV(data.uvEdges[uvEdge].uvA) + VectorOf(data, uvEdge) / 2;
}

/// The turn that lays `ownEdges` against their twins with the least squared error.
float BestFittingTurn(const UVClusterData& data, const Tab<int>& ownEdges)
{
    float sine = 0;
    float cosine = 0;
    for (const int edge : ownEdges) {
        const Point2 wanted = -VectorOf(data, TwinOf(data, edge));
        sine += CrossProd(VectorOf(data, edge), wanted);
        cosine += DotProd(VectorOf(data, edge), wanted);
    }
    // This angle makes the sum of the dot products greatest, and so the squared error least;
    // longer edges weigh more. An edge (1, 0) with the wanted vector (0, 1) gives sine 1 and
    // cosine 0, a quarter turn counter-clockwise.
    return std::atan2(sine, cosine);
}

void Snap(UVCluster& shell, const Tab<int>& ownEdges)
{
    const UVClusterData& data = *shell.owner;
    const auto count = static_cast<float>(ownEdges.size());
    EdgeSum own, twins;
    Point2 ownMiddle, twinMiddle;
    for (const int edge : ownEdges) {
        const int twin = TwinOf(data, edge);
        own.Add(VectorOf(data, edge));
        twins.Add(VectorOf(data, twin));
        ownMiddle += MidpointOf(data, edge) / count;
        twinMiddle += MidpointOf(data, twin) / count;
    }
    // Without own length the scale would divide by zero; without twin length it would shrink the
    // shell to a point.
    if (own.length == 0 || twins.length == 0)
        return;

    // The two sides of a seam run in opposite directions.
    const float angle = own.HasDirection() && twins.HasDirection() ? AngleBetween(own.vector, -twins.vector)
                                                                   : BestFittingTurn(data, ownEdges);
    const UVRotation turn({}, angle);
    // Twins of total length 3 against own edges of length 2 enlarge the shell by 1.5.
    const float scale = twins.length / own.length;
    shell.TransformUVs([&](Point2 uv) { return twinMiddle + turn(uv - ownMiddle) * scale; });
}

} // namespace

void SnapShellsToSeams(const UVClusterData& data, std::span<const int> selectedUVEdges)
{
    const int shellCount = data.shells.size();
    Tab<int> shellOfFace(data.faceCount);
    for (int shell = 0; shell < shellCount; ++shell)
        for (const int face : data.shells[shell]->faces)
            shellOfFace[face] = shell;

    BitArray anchored(shellCount);
    UBuffer involved(shellCount);
    Tab<Tab<int>> ownEdges(shellCount);
    for (const int selected : selectedUVEdges) {
        const UVEdge& edge = data.uvEdges[selected];
        if (!edge.seam)
            continue;
        const int across = shellOfFace[edge.otherFace];
        // For a seam within one shell both sides belong to it, so it is anchored and stays.
        anchored.Set(shellOfFace[edge.face]);
        involved.AppendUnique(across);
        ownEdges[across].push_back(TwinOf(data, selected));
    }
    // Tested only now, since a later edge may anchor a shell noted earlier. The targets all lie in
    // anchored shells, so the order of snapping does not matter.
    for (const int shell : involved)
        if (!anchored[shell])
            Snap(*data.shells[shell], ownEdges[shell]);
}
