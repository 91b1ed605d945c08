#pragma once

#include "model/UVClusterData.h"
#include "model/UndoRecords.h"

#include <functional>
#include <string_view>

// The frame of an undoable command: open a hold, keep the view from hearing of the edit, run `edit`, tell the
// host, accept the hold under `undoName`, refresh the view. The entry is made even when nothing changed, and
// also when `edit` throws, so that half an edit can be undone.

/// For an edit that moves UVs.
void RunUVMove(const ClusterDataList& objects, std::string_view undoName, const std::function<void()>& edit);
/// For an edit that selects, through `SelectInMesh` or `SelectUVElements`.
void RunSelection(const ClusterDataList& objects, std::string_view undoName,
                  const std::function<void()>& edit);
/// For an edit that changes map faces; it is given the hold's record, which can keep a mesh too. An open view
/// reloads, so `objects` must not be used afterwards.
void RunTopologyEdit(const ClusterDataList& objects, std::string_view undoName,
                     const std::function<void(MapTopoChangedRestoreObject&)>& edit);

/// Makes `elements` the mesh's selection of that kind; an open view shows every side of them.
void SelectInMesh(UVClusterData& data, ElementKind kind, const BitArray& elements);
/// Selects the mesh elements of `uvElements`; an open view shows exactly those sides.
void SelectUVElements(UVClusterData& data, ElementKind kind, const BitArray& uvElements);
/// The UV edges that the view shows as selected or, without a view, every side of the mesh's selected edges.
BitArray GetSelectedUVEdges(const UVClusterData& data);

// Scopes. They leave out objects that are not editable, but count them to tell one object from several.

ClusterDataList CollectEditableData(const ClusterDataList& objects);
INodeTab CollectUsableNodes(const ClusterDataList& objects);
ClusterList CollectAllClusters(const ClusterDataList& objects);
/// The shells with a selection at the host's current level.
ClusterList CollectSelectedClusters(const ClusterDataList& objects);
/// The selected shells of one object, or every shell of several.
ClusterList CollectClustersInScope(const ClusterDataList& objects);
/// The same, but every shell of one object in which none is selected.
ClusterList CollectClustersInScopeOrAll(const ClusterDataList& objects);

// Settings that take effect at once

void ApplyDisplaySeams(bool on);
void ApplyMappingChannel(int channel);
void ApplyBackdropResolution(float width, float height);
void RedrawViewIfOpen();

/// The published function that does nothing.
inline void Test() {}
