#include "operations/packer/UVPackerRow.h"

#include <algorithm>
#include <cassert>

UVPackerRow::UVPackerRow(std::span<const std::uint8_t> pixels, PixelState wanted)
{
    const auto isWanted = [wanted](std::uint8_t pixel) {
        return (pixel == 0) == (wanted == PixelState::Free);
    };
    const auto columnOf = [&](auto pixel) { return static_cast<int>(pixel - pixels.begin()); };
    for (auto first = std::ranges::find_if(pixels, isWanted); first != pixels.end();) {
        const auto beyond = std::find_if_not(first, pixels.end(), isWanted);
        Spans.push_back({columnOf(first), columnOf(beyond) - 1});
        first = std::find_if(beyond, pixels.end(), isWanted);
    }
    UpdateSpanStats();
}

void UVPackerRow::UpdateSpanStats()
{
    WidestSpan = 0;
    for (const PixelSpan span : Spans)
        WidestSpan = std::max(WidestSpan, span.end - span.start);
    SpanCount = static_cast<int>(Spans.size());
}

std::optional<int> UVPackerRow::Fit(const UVPackerRow& image, int from, int last) const
{
    if (image.WidestSpan > WidestSpan)
        return std::nullopt;

    // Each span in turn moves the image on to the next place that can hold it, until none has to.
    const int count = image.SpanCount;
    int column = from;
    for (int i = 0, agreed = 0; agreed < count && column <= last; i = i + 1 < count ? i + 1 : 0) {
        const PixelSpan span = image.Spans[i];
        const auto holder =
            std::find_if(std::ranges::lower_bound(Spans, span.end + column, {}, &PixelSpan::end), Spans.end(),
                         [&](PixelSpan free) { return free.end - free.start >= span.end - span.start; });
        if (holder == Spans.end())
            return std::nullopt;
        if (holder->start > span.start + column) {
            column = holder->start - span.start;
            agreed = 0;
        }
        ++agreed;
    }
    return column <= last ? std::optional(column) : std::nullopt;
}

void UVPackerRow::Cut(const UVPackerRow& image, int column)
{
    for (const PixelSpan span : image.Spans) {
        auto holder = std::ranges::lower_bound(Spans, span.end + column, {}, &PixelSpan::end);
        assert(holder != Spans.end() && holder->start <= span.start + column);
        const PixelSpan left{holder->start, span.start + column - 1};
        holder->start = span.end + column + 1;
        if (holder->start > holder->end)
            holder = Spans.erase(holder);
        if (left.start <= left.end)
            Spans.insert(holder, left);
    }
    UpdateSpanStats();
}

PackerCanvas CreateEmptyCanvas(int resolution)
{
    UVPackerRow row;
    row.Spans = {{0, resolution - 1}};
    row.UpdateSpanStats();
    return PackerCanvas(resolution, row);
}
