#include "operations/packer/PackerSearch.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

constexpr int mostThreads = 64;
constexpr std::size_t cacheLineSize = 64;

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
/// read until all have reported, and then the placing thread's to cut until it clears the reports.
class LockStepSearch
{
public:
    LockStepSearch(PackerCanvas freePixels, int threadCount)
        : canvas(std::move(freePixels)), workers(threadCount)
    {
        for (int index = 0; index < threadCount; ++index)
            threads.emplace_back([this, index](std::stop_token done) { PackerSearchWorker(index, done); });
    }

    Placement Place(const UVPackerBase& next)
    {
        image = &next;
        highestStartRow = static_cast<int>(canvas.size()) - next.PaddedHeight;
        for (Worker& worker : workers)
            worker.Reported = false;

        Placement lowest;
        for (const Worker& worker : workers) {
            while (!worker.Reported)
                std::this_thread::yield();
            if (worker.Found && (!lowest || worker.Found->Row < lowest->Row))
                lowest = worker.Found;
        }
        if (lowest)
            for (int row = 0; row < next.PaddedHeight; ++row)
                canvas[lowest->Row + row].Cut(next.Rows[row], lowest->Column);
        return lowest;
    }

private:
    struct alignas(cacheLineSize) Worker
    {
        std::atomic<bool> Reported = true;
        Placement Found;
    };

    void PackerSearchWorker(int index, const std::stop_token& Done)
    {
        Worker& worker = workers[index];
        while (!Done.stop_requested()) {
            if (worker.Reported) {
                std::this_thread::yield();
            } else {
                worker.Found = SearchRows(index);
                worker.Reported = true;
            }
        }
    }

    /// One thread's share of the start rows, from the bottom up.
    Placement SearchRows(int firstRow)
    {
        const int step = static_cast<int>(workers.size());
        int hardRow = image->PaddedHeight / 2;
        for (int row = firstRow; row <= highestStartRow; row += step)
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
    std::vector<Worker> workers;
    /// Last, so that they are stopped and joined before what they use is destroyed.
    std::vector<std::jthread> threads;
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
