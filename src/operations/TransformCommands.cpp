/*
 * Moves, turns, scales and projects the UVs of whole shells, one function for each command. The
 * public functions choose an axis, a sign or a list of shells, and the helpers above them do the
 * work, each inside a callback handed to `RunUVMove` with the command's undo name. Turning and
 * scaling work about the centre of a shell's `bounds`, and lining up starts from the box's corner,
 * so both rely on the box matching the UVs when a shell is reached.
 */
#include "operations/TransformCommands.h"

#include "model/UVTransforms.h"
#include "operations/EdgeSum.h"
#include "operations/OperationFrame.h"

#include "sdk/core/Matrix3.h"

#include <limits>

namespace {

constexpr Point2 uAxis{1, 0};
constexpr Point2 vAxis{0, 1};

void RotateAboutCentre(UVCluster& shell, float radians)
{
    shell.TransformUVs(UVRotation(shell.bounds.Centre(), radians));
}

// A shell whose selected edges give no direction, for instance because none is selected, stays as
// it is.
void AlignShell(UVCluster& shell, const BitArray& selectedUVEdges, Point2 axis)
{
    EdgeSum selected;
    for (const int edge : shell.uvEdges)
        if (selectedUVEdges[edge])
            selected.Add(VectorOf(*shell.owner, edge));
    // An edge has no front or back, so the target is the end of the axis nearer to the sum. For
    // (-1, 0.1) and the u axis the dot product is -1, so the goal is (-1, 0) and the turn is about
    // 6 degrees instead of 174.
    if (selected.HasDirection())
        RotateAboutCentre(shell,
                          AngleBetween(selected.vector, DotProd(selected.vector, axis) > 0 ? axis : -axis));
}

void AlignShells(const ClusterDataList& objects, std::string_view undoName, Point2 axis)
{
    RunUVMove(objects, undoName, [&] {
        for (const UVClusterData* data : CollectEditableData(objects)) {
            const BitArray selected = GetSelectedUVEdges(*data);
            for (const auto& shell : data->shells)
                AlignShell(*shell, selected, axis);
        }
    });
}

void RotateShells(const ClusterDataList& objects, std::string_view undoName, float degrees)
{
    RunUVMove(objects, undoName, [&] {
        for (UVCluster* shell : CollectSelectedClusters(objects))
            RotateAboutCentre(*shell, DegreesToRadians(degrees));
    });
}

/// The area of the shell's box over its own. A shell without a finite one gets the lowest key.
float SortKey(const UVCluster& shell)
{
    // A rectangle that fills its box gets 1, and a shell of area 1 in a 2 by 1 box gets 2 and
    // comes earlier.
    const float key = shell.bounds.Width() * shell.bounds.Height() / shell.uvArea;
    // A NaN would compare false with everything and break the strict ordering that the sort
    // requires.
    return std::isfinite(key) ? key : std::numeric_limits<float>::lowest();
}

bool CompareShellsForSort(const UVCluster* a, const UVCluster* b)
{
    return SortKey(*a) > SortKey(*b);
}

void LineUpShells(const ClusterDataList& objects, std::string_view undoName, float Point2::*axis, int padding,
                  int textureSize)
{
    RunUVMove(objects, undoName, [&] {
        ClusterList shells = CollectClustersInScope(objects);
        std::ranges::stable_sort(shells, CompareShellsForSort);
        // Padding is in pixels and UVs are not: 8 pixels on a texture of 1024 are 0.0078125.
        const float gap = static_cast<float>(padding) / static_cast<float>(textureSize);
        Point2 place;
        for (UVCluster* shell : shells) {
            const UVBox& box = shell->bounds;
            shell->TransformUVs([&](Point2 uv) { return uv - box.min + place; });
            // A shift leaves the box's size unchanged, so this may follow the move. After a shell
            // 0.3 wide with that gap, the next starts at 0.3078125.
            place.*axis += gap + (box.max - box.min).*axis;
        }
    });
}

void ProjectAlongMeanNormal(UVCluster& shell)
{
    const MNMesh& mesh = shell.owner->Mesh();
    MNMap& map = *shell.owner->map;
    Point3 normal;
    // Normals of unit length make each face count alike, whatever its area.
    for (const int face : shell.faces)
        normal += mesh.GetFaceNormal(face, true);
    // The inverse takes the mean normal to the z axis, so that dropping z below flattens the shell
    // along it.
    const Matrix3 toPlane = Inverse(MatrixFromNormal(Normalize(normal)));
    shell.EditUVs([&] {
        for (const int face : shell.faces)
            for (int corner = 0; corner < mesh.f[face].Degree(); ++corner)
                map.v[map.f[face].tv[corner]].SetXY((mesh.P(mesh.f[face].vtx[corner]) * toPlane).XY());
    });
}

void StraightenKeepingDensity(UVCluster& shell)
{
    constexpr int unitTexture = 1;
    // Without 3D area there is no density, and the layout would collapse the shell.
    const float density = shell.GetTexelDensity(unitTexture);
    if (std::isfinite(density) && shell.StraightenGrid())
        shell.SetTexelDensity(density, unitTexture, Point2());
}

} // namespace

void AlignShellByEdgeH(const ClusterDataList& objects)
{
    AlignShells(objects, "Align Shell By Edge H", uAxis);
}

void AlignShellByEdgeV(const ClusterDataList& objects)
{
    AlignShells(objects, "Align Shell By Edge V", vAxis);
}

void RotateByAngleCW(const ClusterDataList& objects, float degrees)
{
    RotateShells(objects, "Rotate By Angle CW", -degrees);
}

void RotateByAngleCCW(const ClusterDataList& objects, float degrees)
{
    RotateShells(objects, "Rotate By Angle CCW", degrees);
}

void ScaleByPercent(const ClusterDataList& objects, float xPercent, float yPercent)
{
    RunUVMove(objects, "Scale UV Shell", [&] {
        for (UVCluster* shell : CollectSelectedClusters(objects))
            shell->TransformUVs(UVScaling{shell->bounds.Centre(), Point2(xPercent, yPercent) * 0.01f});
    });
}

void SortBySizeH(const ClusterDataList& objects, int padding, int textureSize)
{
    LineUpShells(objects, "Sort By Size H", &Point2::x, padding, textureSize);
}

void SortBySizeV(const ClusterDataList& objects, int padding, int textureSize)
{
    LineUpShells(objects, "Sort By Size V", &Point2::y, padding, textureSize);
}

void RotateToOptimal(const ClusterDataList& objects)
{
    RunUVMove(objects, "Straighten UV", [&] {
        for (UVCluster* shell : CollectClustersInScopeOrAll(objects))
            shell->RotateToMinHeight();
    });
}

void PerformPlanar(const ClusterDataList& objects)
{
    RunUVMove(objects, "Planar UV", [&] {
        for (UVCluster* shell : CollectClustersInScope(objects))
            ProjectAlongMeanNormal(*shell);
    });
}

void PerformStraighten(const ClusterDataList& objects)
{
    RunUVMove(objects, "Straighten UV", [&] {
        for (UVCluster* shell : CollectClustersInScope(objects))
            StraightenKeepingDensity(*shell);
    });
}
