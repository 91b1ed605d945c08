#pragma once

#include "model/UVCluster.h"

#include <cstdint>
#include <span>
#include <vector>

/// The scale of a pack.
struct PackerGrid
{
    /// A padding below one pixel counts as one.
    PackerGrid(int pixelsPerUnit, int paddingPixels)
        : resolution(pixelsPerUnit), padding(std::max(1, paddingPixels))
    {}

    int resolution;
    int padding;
};

/// One byte a pixel, 0 where nothing was drawn, from the bottom row up.
struct PackerPicture
{
    int width = 0;
    std::vector<std::uint8_t> pixels;

    std::span<const std::uint8_t> Run(int column, int row, int length) const
    {
        return std::span(pixels).subspan(static_cast<std::size_t>(row) * width + column, length);
    }
};

/// Shells in pixel coordinates, to be drawn together, each grown by half the padding on every side.
class UVPackerMesh
{
public:
    /// For pictures of at most `side` pixels each way.
    UVPackerMesh(PackerGrid packerGrid, int side);

    /// Adds the shell so that `origin` lies half the padding above and to the right of the lower left corner
    /// of a pixel. Triangles that are not finite are left out. What lies far outside the picture is cut off
    /// in double precision, so that the part that is drawn keeps its true shape for any finite UVs.
    void Add(const UVCluster& shell, Point2 origin, int column, int row);

    /// How many pixels beyond half the padding a shell may leave marks.
    static int Spill(PackerGrid grid);

    /// Draws on the current context, which must be the off-screen one. An outline beyond the picture's edge
    /// may be left out even where it is wide enough to reach in. Should OpenGL fail, every pixel is occupied.
    PackerPicture Draw(int width, int height) const;

private:
    void DrawOutlines() const;

    PackerGrid grid;
    int pictureSide;
    /// How far beyond the picture, in pixels, the shapes are kept: no outline reaches in from further off.
    double reach;
    std::vector<Point3> triangles;
    /// The two ends of each edge that may be part of an outline, and each of those vertices once.
    std::vector<Point3> edges;
    std::vector<Point3> corners;
};
