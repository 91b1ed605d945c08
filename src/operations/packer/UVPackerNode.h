#pragma once

#include "operations/packer/PackerSearch.h"
#include "operations/packer/UVPackerMesh.h"

/// A shell's image, in which the minimum of its box lies half the padding from the lower left corner.
class UVPackerNode : public UVPackerBase
{
public:
    /// Takes the size from the shell's stored box. It is 0 by 0 when the image would exceed the canvas, or
    /// the shell is not `finite`.
    UVPackerNode(UVCluster& shell, PackerGrid grid);

    /// Fills in the rows of each node that has a size, on the off-screen context, which must be current.
    static void Rasterize(std::span<UVPackerNode* const> nodes, PackerGrid grid);

    UVCluster* Cluster;
    /// The shell's UVs, width and height all are; no other shell can be moved.
    bool finite;
    /// The canvas pixel under the image's lower left one, once `placed`.
    int Column = 0;
    int Row = 0;
    bool placed = false;
};

/// The canvas that is left free by the object's unselected shells, grown and shifted as the images are. The
/// off-screen context must be current.
PackerCanvas DrawFixedShells(const UVClusterData& data, PackerGrid grid);
