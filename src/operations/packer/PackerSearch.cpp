#include "operations/packer/PackerSearch.h"

#include "sdk/core/Registration.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

constexpr int mostThreads = 64;

/// The leftmost column at which `image` fits with its bottom in `startRow`. The image's rows are tried from
/// `hardRow` on, which is left at the row that failed: that one is likely to fail the next start row too.
std::optional<int> FitImage(const PackerCanvas& canvas, const UVPackerBase& image, int startRow, int& hardRow)
{
    const int lastColumn = static_cast<int>(canvas.size()) - image.PaddedWidth;
    const int height = image.PaddedHeight;
    int column = 0;
    for (int row = hardRow, agreed = 0; agreed < height; row = row + 1 < height ? row + 1 : 0) {
        const std::optional<int> fit = canvas[startRow + row].Fit(image.Rows[row], column, lastColumn);
        if (!fit) {
            hardRow = row;
            return std::nullopt;
        }
        agreed = *fit == column ? agreed + 1 : 1;
        column = *fit;
    }
    return column;
}

/// Search threads that go through the images in lock step with the placing thread. The canvas is theirs to
/// read from the start of a round until all have reported, and then the placing thread's to cut.
///
/// Waiting is left to `std::atomic::wait`, which yields a few times and then sleeps. A loop that only yields
/// loses a whole time slice for each image as soon as another program wants the core.
class LockStepSearch
{
public:
    LockStepSearch(PackerCanvas freePixels, int threadCount)
        : canvas(std::move(freePixels)), Found(threadCount)
    {
        for (int index = 0; index < threadCount; ++index)
            threads.emplace_back([this, index] { PackerSearchWorker(index); });
    }

    Placement Place(const UVPackerBase& next)
    {
        image = &next;
        highestStartRow = static_cast<int>(canvas.size()) - next.PaddedHeight;
        Reported = 0;
        StartRound();
        for (int count = Reported; count < ThreadCount(); count = Reported)
            Reported.wait(count);

        Placement lowest;
        for (const Placement& found : Found)
            if (found && (!lowest || found->Row < lowest->Row))
                lowest = found;
        if (lowest)
            for (int row = 0; row < next.PaddedHeight; ++row)
                canvas[lowest->Row + row].Cut(next.Rows[row], lowest->Column);
        return lowest;
    }

private:
    int ThreadCount() const { return static_cast<int>(Found.size()); }

    void StartRound()
    {
        ++round;
        round.notify_all();
    }

    void Dismiss()
    {
        Done = true;
        StartRound();
    }

    void PackerSearchWorker(int index)
    {
        for (int finishedRounds = 0;; ++finishedRounds) {
            round.wait(finishedRounds);
            if (Done)
                return;
            Found[index] = SearchRows(index);
            if (++Reported == ThreadCount())
                Reported.notify_one();
        }
    }

    /// One thread's share of the start rows, from the bottom up.
    Placement SearchRows(int firstRow)
    {
        int hardRow = image->PaddedHeight / 2;
        for (int row = firstRow; row <= highestStartRow; row += ThreadCount())
            if (const std::optional<int> column = FitImage(canvas, *image, row, hardRow)) {
                // Should this overwrite a lower row, the others merely search for longer than they need.
                highestStartRow = row;
                return PackerSearchResult{row, *column};
            }
        return std::nullopt;
    }

    PackerCanvas canvas;
    const UVPackerBase* image = nullptr;
    /// Above it the image leaves the canvas, or some thread has found a lower place.
    std::atomic<int> highestStartRow = 0;
    /// Each thread's result of this round, and how many threads have given theirs.
    std::vector<Placement> Found;
    std::atomic<int> Reported = 0;
    std::atomic<int> round = 0;
    std::atomic<bool> Done = false;

    // Last and in this order, so that the threads are dismissed and joined first, also when one fails to
    // start.
    std::vector<std::jthread> threads;
    Registration dismissal{[this] { Dismiss(); }};
};

} // namespace

std::vector<Placement> PlaceImages(PackerCanvas canvas, std::span<const UVPackerBase* const> images,
                                   int threadCount)
{
    LockStepSearch search(std::move(canvas), std::clamp(threadCount, 1, mostThreads));
    std::vector<Placement> placements;
    for (const UVPackerBase* image : images)
        placements.push_back(image->Rows.empty() ? std::nullopt : search.Place(*image));
    return placements;
}
