#pragma once

#include "sdk/scene/EditablePoly.h"
#include "sdk/scene/INode.h"

/// The node's polygon object with its mesh filled in, or null when it has none. `isBase` says whether that is
/// the node's own object, which can be edited, rather than one converted from it.
PolyObject* GetPolyObject(INode* node, bool& isBase);
/// The node's own polygon object; null when it could only be converted to one.
PolyObject* GetBasePolyObject(INode* node);

bool HasDeadElements(const PolyObject* object);

/// These do nothing for null, or for an object that is no Editable Poly.
void CollapseDeadPolyParts(PolyObject* object);
void UpdatePolyAfterFaceDelete(PolyObject* object);
/// Also returns whether there was an Editable Poly to tell.
bool NotifyPolyChanged(PolyObject* object, PartID parts);

/// Tells the node's Editable Poly that a map channel changed. For any other node nothing happens, not even
/// the redraw.
void NotifyNodeMapChanged(INode* node, int channel, bool redraw);

void RedrawViewports(bool full);
