#pragma once

#include "operations/packer/UVPackerRow.h"

/// The canvas pixel under an image's lower left one.
struct PackerSearchResult
{
    int Row = 0;
    int Column = 0;

    bool operator==(const PackerSearchResult&) const = default;
};

/// Nothing for an image that fits nowhere.
using Placement = std::optional<PackerSearchResult>;

/// Places the images in order, each wholly on the canvas, in the lowest row where its pixels are free and
/// there in the leftmost column. `threadCount` is held within 1 to 64, and has no effect on the result. No
/// thread outlives the call.
std::vector<Placement> PlaceImages(PackerCanvas canvas, std::span<const UVPackerBase* const> images,
                                   int threadCount);
