/*
 * Moves, rotates and scales the selected UVs, always starting from the positions that
 * `SnapshotUVs` stored and not from the current ones. Repeated calls after one snapshot therefore
 * replace each other instead of adding up.
 */
#include "model/PolyAccess.h"
#include "model/UVClusterData.h"
#include "model/UVClusterSelectionData.h"
#include "model/UVTransforms.h"
#include "model/ViewLink.h"

// Must run before a transform, and again once the map's vertex count changes, since the snapshot's
// size bounds the indices that may move.
void UVClusterData::SnapshotUVs()
{
    uvSnapshot.resize(map->VNum());
    std::ranges::transform(map->v, uvSnapshot.begin(), &Point3::XY);
}

template <class Transform>
void UVClusterData::TransformSelectedUVs(ElementKind kind, const Transform& transform)
{
    // A draw list names a UV vertex once for each triangle or edge that uses it.
    UBuffer moving(uvSnapshot.size());
    moving.AppendUnique((*selection)[kind].displayDrawList);
    Tab<Point2> positions;
    positions.reserve(moving.size());
    for (const int uvVertex : moving)
        positions.push_back(transform(uvSnapshot[uvVertex]));
    // All positions are computed and checked before the first is written, so one result that is
    // not finite leaves the whole map as it was.
    if (!std::ranges::all_of(positions, [](Point2 uv) { return IsFinite(uv); }))
        return;

    for (int i = 0; i < moving.size(); ++i)
        map->v[moving[i]].SetXY(positions[i]);
    boundsCurrent = false;
    ViewLink::ShowMovedUVs(*this);
    polyObject->NotifyDependents(PART_TEXMAP);
    NotifyNodeMapChanged(node, mapChannel, true);
}

// The offset is subtracted: a UV at (0.5, 0.5) with offset (0.25, 0) lands at (0.25, 0.5).
void UVClusterData::MoveSelectedUVs(ElementKind kind, Point2 offset)
{
    TransformSelectedUVs(kind, [offset](Point2 uv) { return uv - offset; });
}

void UVClusterData::RotateSelectedUVs(ElementKind kind, Point2 pivot, float radians)
{
    TransformSelectedUVs(kind, UVRotation(pivot, radians, ViewLink::CameraAspect()));
}

void UVClusterData::ScaleSelectedUVs(ElementKind kind, Point2 factor, Point2 pivot)
{
    TransformSelectedUVs(kind, UVScaling{pivot, factor});
}
