#pragma once

#include "sdk/scene/INode.h"

namespace host {

/// The mesh of a polygon node, the only kind that scene files hold; null for any other node.
inline MNMesh* MeshOfNode(const INode& node)
{
    auto* poly = dynamic_cast<PolyObject*>(node.GetObjectRef());
    return poly ? &poly->GetMesh() : nullptr;
}

} // namespace host
