#pragma once

#include "model/UVClusterSelectionData.h"

#include "sdk/scene/INode.h"

/// The selections of some nodes at one moment: the meshes' own and, while the view is open, its UV-level
/// sets. A node that has no polygon object of its own is left out.
class SelectionSnapshot
{
public:
    SelectionSnapshot() = default;
    SelectionSnapshot(const INodeTab& nodes, int channel,
                      std::span<const ElementKind> kinds = allElementKinds);

    /// Gives the meshes their selections back, and tells the host.
    void WriteToMeshes() const;
    /// The UV-level set that was taken of the node of `data`; null unless it fits their channel and sizes.
    const BitArray* FindUVSet(const UVClusterData& data, ElementKind kind) const;

private:
    struct Entry
    {
        INode* node;
        ElementKind kind;
        SelectionSets sets;
    };

    int mapChannel = 0;
    Tab<Entry> entries;
};
