#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// A run of pixel columns, both ends included.
struct PixelSpan
{
    int start = 0;
    int end = 0;

    bool operator==(const PixelSpan&) const = default;
};

enum class PixelState
{
    Free,
    Occupied,
};

/// One row of pixels: the occupied ones of a shell's image, or the free ones of the canvas.
struct UVPackerRow
{
    UVPackerRow() = default;
    /// Takes the runs of `pixels` that are in the state `wanted`. A pixel is free when it is 0.
    UVPackerRow(std::span<const std::uint8_t> pixels, PixelState wanted);

    /// Ascending, and never adjacent.
    std::vector<PixelSpan> Spans;
    /// The largest `end - start`; 0 without spans.
    int WidestSpan = 0;
    int SpanCount = 0;

    /// Sets `WidestSpan` and `SpanCount` from `Spans`.
    void UpdateSpanStats();

    /// The first column from `from` to `last` at which each span of `image` lies within a span of this row.
    /// An image row without spans fits anywhere. The image row's statistics must be current.
    std::optional<int> Fit(const UVPackerRow& image, int from, int last) const;
    /// Takes away the spans of `image`, which must fit at `column`.
    void Cut(const UVPackerRow& image, int column);
};

/// Rows of free pixels, as many as the canvas has columns. Row 0 lies at v = 0.
using PackerCanvas = std::vector<UVPackerRow>;

PackerCanvas CreateEmptyCanvas(int resolution);

/// The pixels that a shell takes up, padding included.
struct UVPackerBase
{
    int PaddedWidth = 0;
    int PaddedHeight = 0;
    /// The shell's own size, in whole pixels, without the padding.
    int PixelWidth = 0;
    int PixelHeight = 0;
    /// `PaddedHeight` rows of occupied pixels, from the bottom up. An image without rows fits nowhere.
    std::vector<UVPackerRow> Rows;
};
