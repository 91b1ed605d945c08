#pragma once

#include "model/UVClusterData.h"

// Each command replaces the edge or face selection of every editable object.

/// The edges whose two faces have different smoothing-group words.
void SelectBySmoothingGroups(const ClusterDataList& objects);
void SelectByMaterialIDs(const ClusterDataList& objects);
void SelectBySeams(const ClusterDataList& objects);
/// The edges of the selected shells whose faces meet at `degrees` or more.
void SelectByAngle(const ClusterDataList& objects, float degrees);
/// These grow the selected UV edges to their loops or rings.
void SelectEdgeLoops(const ClusterDataList& objects);
void SelectEdgeRings(const ClusterDataList& objects);
/// The faces of the shells whose dominant group is `groupID`.
void SelectByGroupID(const ClusterDataList& objects, int groupID);
/// The faces of every shell. Makes no undo entry.
void SelectUVShells(const ClusterDataList& objects);
