#pragma once

#include "sdk/core/Point.h"
#include "sdk/core/Registration.h"

class INode;
class SelectionSnapshot;
class UVClusterData;

/// What undo records and drag transforms ask of the view. All of it may be called while the view is closed.
namespace ViewLink {

/// Keeps the view from hearing of changes to nodes until the result is destroyed.
[[nodiscard]] Registration SuspendSelectionCallback();

/// The view's data of `node`, or null.
const UVClusterData* FindClusterData(const INode* node);

/// Tells the view that an undo or redo has changed its meshes and written `selection` back. The view reloads,
/// and takes its UV-level sets from `selection`, at the host's notification that follows.
void SetPendingRestore(const SelectionSnapshot& selection);

/// The factors by which the view stretches u and v.
Point2 CameraAspect();

/// Brings the view's copy of the UVs of `data` up to date.
void ShowMovedUVs(const UVClusterData& data);

} // namespace ViewLink
