/*
 * Checks run-based image placement against a plain pixel search. Random pictures are turned into
 * rows of spans for the search under test, while the brute-force helper works on the raw pixels
 * and marks each image it places. Both take the images in the same order, since every placement
 * narrows the room for the next.
 */
#include "operations/packer/PackerSearch.h"

#include <gmock/gmock.h>

#include <climits>
#include <random>

namespace {

using Pixels = std::vector<std::vector<std::uint8_t>>;

Pixels RandomPixels(std::mt19937& random, int width, int height, double density)
{
    Pixels pixels(height, std::vector<std::uint8_t>(width));
    for (auto& row : pixels)
        for (std::uint8_t& pixel : row)
            pixel = std::bernoulli_distribution(density)(random);
    return pixels;
}

std::vector<UVPackerRow> RowsOf(const Pixels& pixels, PixelState state)
{
    std::vector<UVPackerRow> rows;
    for (const auto& row : pixels)
        rows.emplace_back(row, state);
    return rows;
}

/// Tries every position, pixel by pixel, and marks the first that is free.
Placement PlaceByBruteForce(Pixels& canvas, const Pixels& image)
{
    const int side = std::ssize(canvas), height = std::ssize(image), width = std::ssize(image[0]);
    for (int row = 0; row + height <= side; ++row)
        for (int column = 0; column + width <= side; ++column) {
            bool free = true;
            // Walks the image row by row, where i / width is the row and i % width the column, and
            // stops at the first clash. An image with no set pixel therefore fits at row 0, column
            // 0, whatever the canvas holds.
            for (int i = 0; free && i < width * height; ++i)
                free = !image[i / width][i % width] || !canvas[row + i / width][column + i % width];
            if (!free)
                continue;
            for (int i = 0; i < width * height; ++i)
                canvas[row + i / width][column + i % width] |= image[i / width][i % width];
            return PackerSearchResult{row, column};
        }
    return std::nullopt;
}

} // namespace

TEST(PackerSearchRow, HoldsMaximalRunsBeforeAndAfterCutting)
{
    using Spans = std::vector<PixelSpan>;
    // Any nonzero value counts as occupied, so 255 and 3 form one run, and spans include both
    // ends.
    const std::vector<std::uint8_t> pixels{1, 0, 0, 255, 3, 0, 0, 0, 0, 0, 9};
    EXPECT_EQ(UVPackerRow(pixels, PixelState::Occupied).Spans, (Spans{{0, 0}, {3, 4}, {10, 10}}));

    UVPackerRow row(pixels, PixelState::Free), image;
    EXPECT_EQ(row.Spans, (Spans{{1, 2}, {5, 9}}));
    image.Spans = {{0, 1}, {5, 5}};
    // Shifted by 1, the image covers columns 1 to 2 and 6: the first free run vanishes and 5 to 9
    // splits around 6.
    row.Cut(image, 1);
    EXPECT_EQ(row.Spans, (Spans{{5, 5}, {7, 9}}));
    // The width is end minus start, 9 - 7, not the count of three pixels.
    EXPECT_EQ(row.WidestSpan, 2);
}

// Sparse images have empty rows and margins and interlock; solid ones fill canvas rows to the last pixel.
TEST(PackerSearch, PlacesAsBruteForceDoesOnAnyNumberOfThreads)
{
    constexpr int side = 37;
    std::mt19937 random(7);
    for (const int threads : {INT_MIN, 0, 1, 2, 3, 6, 16, INT_MAX})
        for (const double obstacles : {0.0, 0.03}) {
            Pixels pixels = RandomPixels(random, side, side, obstacles);
            // A full row bars any image pixel from row 3.
            if (obstacles > 0)
                pixels[3].assign(side, 1);
            // Must be taken before the brute force below marks its placements in the same pixels.
            const PackerCanvas canvas = RowsOf(pixels, PixelState::Free);

            // The first two exceed the canvas by one pixel and must yield no placement.
            std::vector<std::pair<int, int>> sizes{{side + 1, 1}, {1, side + 1}, {side, 1}, {2, side}};
            while (sizes.size() < 60)
                sizes.emplace_back(1 + random() % 12, 1 + random() % 12);
            std::vector<UVPackerBase> images;
            std::vector<Placement> expected;
            for (const auto& [width, height] : sizes) {
                const Pixels image =
                    RandomPixels(random, width, height, std::array{0.1, 0.6, 1.0}[random() % 3]);
                images.push_back({.PaddedWidth = width,
                                  .PaddedHeight = height,
                                  .Rows = RowsOf(image, PixelState::Occupied)});
                expected.push_back(PlaceByBruteForce(pixels, image));
            }

            // Pointers are gathered only once images has stopped growing, as push_back may move
            // its elements.
            std::vector<const UVPackerBase*> list;
            for (const UVPackerBase& image : images)
                list.push_back(&image);
            EXPECT_EQ(PlaceImages(canvas, list, threads), expected) << threads << " threads";
        }
}
