/*
 * Measures a shell, moves its UVs and tells whether the mesh selection touches it. Areas are
 * summed over triangle fans, on the mesh corners for 3D and on the map corners for UV, and supply
 * both the stored measures and the texel density. Moves run inside a wrapper that keeps the old
 * values and puts them back if a result is not finite. Apart from the density change, they leave
 * the stored box and areas to the caller to refresh.
 */
#include "model/UVCluster.h"

#include "model/Orientation.h"
#include "model/UVClusterData.h"
#include "model/UVTransforms.h"

namespace {

struct Areas
{
    float mesh;
    float uv;
};

/// In double, so that neither slivers nor far-off shells lose their area.
double TriangleArea(Point3 a, Point3 b, Point3 c)
{
    const double ux = double{a.x} - b.x, uy = double{a.y} - b.y, uz = double{a.z} - b.z;
    const double vx = double{a.x} - c.x, vy = double{a.y} - c.y, vz = double{a.z} - c.z;
    // The length of the cross product is twice the area: corners (0,0,0), (2,0,0) and (0,3,0) give
    // z = 6 and an area of 3.
    const double x = uy * vz - uz * vy, y = uz * vx - ux * vz, z = ux * vy - uy * vx;
    return std::sqrt(x * x + y * y + z * z) / 2;
}

double SignedTriangleArea(Point3 a, Point3 b, Point3 c)
{
    return Orientation(a.XY(), b.XY(), c.XY()) / 2;
}

/// Which of a shell's faces a sum takes.
enum class FacesCounted
{
    All,
    /// Leaves out those that have died since the build.
    Live,
};

/// Sums `area` over the fan of triangles from each face's first corner.
double SumOverFans(const UVCluster& shell, FacesCounted counted, const auto& cornersOf,
                   const auto& positionOf, const auto& area)
{
    const MNMesh& mesh = shell.owner->Mesh();
    double sum = 0;
    for (const int face : shell.faces) {
        if (counted == FacesCounted::Live && mesh.f[face].GetFlag(MN_DEAD))
            continue;
        const IndexList& corners = cornersOf(face);
        // A quad gives the triangles 0-1-2 and 0-2-3; a face with fewer than three corners adds
        // nothing.
        for (int j = 1; j + 1 < corners.size(); ++j)
            sum += area(positionOf(corners[0]), positionOf(corners[j]), positionOf(corners[j + 1]));
    }
    return sum;
}

double SumOverMapFans(const UVCluster& shell, FacesCounted counted, const auto& area)
{
    const MNMap& map = *shell.owner->map;
    // The spelled-out return type hands back a reference; without it the lambda would copy the
    // corner list for every face.
    return SumOverFans(
        shell, counted, [&](int face) -> const IndexList& { return map.f[face].tv; },
        [&](int vertex) { return map.v[vertex]; }, area);
}

Areas MeasureAreas(const UVCluster& shell, FacesCounted counted)
{
    const MNMesh& mesh = shell.owner->Mesh();
    const double meshArea = SumOverFans(
        shell, counted, [&](int face) -> const IndexList& { return mesh.f[face].vtx; },
        [&](int vertex) { return mesh.P(vertex); }, TriangleArea);
    return {static_cast<float>(meshArea), static_cast<float>(SumOverMapFans(shell, counted, TriangleArea))};
}

} // namespace

void UVCluster::UpdateBounds()
{
    bounds = {};
    for (const int vertex : uvVertices)
        bounds.Add(owner->UV(vertex));
    // Only the areas skip dead faces. The box above takes every UV vertex listed for the shell.
    const Areas areas = MeasureAreas(*this, FacesCounted::Live);
    area3D = areas.mesh;
    uvArea = areas.uv;
}

double UVCluster::SignedUVArea() const
{
    return SumOverMapFans(*this, FacesCounted::All, SignedTriangleArea);
}

float UVCluster::GetTexelDensity(int textureSize) const
{
    const Areas areas = MeasureAreas(*this, FacesCounted::All);
    // With a 1024 texture, a mesh area of 4 and a UV area of 0.25, this is 1024 / 2 * 0.5 = 256.
    return static_cast<float>(textureSize) / std::sqrt(areas.mesh) * std::sqrt(areas.uv);
}

void UVCluster::SetTexelDensity(float density, int textureSize, std::optional<Point2> pivot)
{
    const float scale = density / GetTexelDensity(textureSize);
    // Without UV area the density is 0 and the scale infinite; without 3D area the density is
    // infinite and the scale 0; without either it is NaN. Both tests are needed to catch all
    // three.
    if (!std::isfinite(scale) || scale <= 0)
        return;
    if (!TransformUVs(UVScaling{pivot.value_or(bounds.Centre()), {scale, scale}}))
        return;
    for (const int vertex : uvVertices)
        owner->map->v[vertex].z = 0;
    // The density is measured from the map, but the default pivot comes from the stored box, so a
    // later call without a pivot depends on this refresh.
    UpdateBounds();
}

// Only the vertices in `uvVertices` are saved, so a write to any other map vertex is not undone.
// The edit must also leave that list alone, because old values are matched to it by position.
bool UVCluster::EditUVs(const std::function<void()>& edit)
{
    Tab<UVVert>& uvs = owner->map->v;
    Tab<UVVert> before;
    before.reserve(uvVertices.size());
    for (const int vertex : uvVertices)
        before.push_back(uvs[vertex]);

    edit();

    // The whole map vertex is tested, w included, so a bad w also undoes the edit.
    if (std::ranges::all_of(uvVertices, [&](int vertex) { return IsFinite(uvs[vertex]); }))
        return true;
    for (int i = 0; i < uvVertices.size(); ++i)
        uvs[uvVertices[i]] = before[i];
    return false;
}

bool UVCluster::TransformUVs(const std::function<Point2(Point2)>& move)
{
    return EditUVs([&] {
        // Each vertex is read and written in turn, so one listed twice would be moved twice.
        for (const int vertex : uvVertices)
            owner->map->v[vertex].SetXY(move(owner->UV(vertex)));
    });
}

bool UVCluster::HasSelected(ElementKind kind) const
{
    const MNMesh& mesh = owner->Mesh();
    const auto anySelected = [](const auto& indices, const auto& elements) {
        return std::ranges::any_of(indices, [&](int index) { return elements[index].GetFlag(MN_SEL); });
    };
    // The shell keeps no list of all its mesh edges, so they are reached through its faces. A
    // selected edge on a seam therefore counts for the shells on both sides.
    if (kind == ElementKind::Edge)
        return std::ranges::any_of(faces, [&](int face) { return anySelected(mesh.f[face].edg, mesh.e); });
    return kind == ElementKind::Vertex ? anySelected(vertices, mesh.v) : anySelected(faces, mesh.f);
}

bool UVCluster::HasSelectionAtLevel(SubObjectLevel level) const
{
    const SelectionMode mode = SelectionModeAt(level);
    return mode && HasSelected(*mode);
}

bool UVCluster::HasSelection() const
{
    return HasSelectionAtLevel(GetCOREInterface13()->GetSubObjectLevel());
}
