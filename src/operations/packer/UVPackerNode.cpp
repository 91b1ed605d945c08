#include "operations/packer/UVPackerNode.h"

#include "model/UVClusterData.h"

namespace {

/// The pixels each way of a sheet whose images are all small enough.
constexpr int usualSheetSide = 1024;

bool HasFiniteExtent(const UVCluster& shell)
{
    return IsFinite(shell.bounds.max - shell.bounds.min) &&
           std::ranges::all_of(shell.uvVertices,
                               [&](int vertex) { return IsFinite(shell.owner->UV(vertex)); });
}

/// Images on shelves, drawn and read back as one picture.
class Sheet
{
public:
    /// The first image always has room if `largestImage` is at least its width and its height.
    Sheet(PackerGrid grid, int largestImage)
        : gutter(UVPackerMesh::Spill(grid)),
          side(std::max(usualSheetSide, largestImage)),
          mesh(grid, side + 2 * gutter)
    {}

    /// False when the sheet is full.
    bool Add(UVPackerNode& node)
    {
        Cell cell{&node, 0, 0};
        if (!cells.empty()) {
            const Cell& previous = cells.back();
            cell = {&node, previous.column + previous.node->PaddedWidth + gutter, previous.row};
            if (cell.column + node.PaddedWidth > side)
                cell = {&node, 0, height + gutter};
        }
        if (cell.row + node.PaddedHeight > side)
            return false;
        cells.push_back(cell);
        width = std::max(width, cell.column + node.PaddedWidth);
        height = std::max(height, cell.row + node.PaddedHeight);
        mesh.Add(*node.Cluster, node.Cluster->bounds.min, gutter + cell.column, gutter + cell.row);
        return true;
    }

    void FillInRows() const
    {
        const PackerPicture picture = mesh.Draw(width + 2 * gutter, height + 2 * gutter);
        for (const auto& [node, column, row] : cells) {
            node->Rows.reserve(node->PaddedHeight);
            for (int y = 0; y < node->PaddedHeight; ++y)
                node->Rows.emplace_back(picture.Run(gutter + column, gutter + row + y, node->PaddedWidth),
                                        PixelState::Occupied);
        }
    }

private:
    struct Cell
    {
        UVPackerNode* node;
        int column;
        int row;
    };

    /// Left clear between the images and round them all.
    int gutter;
    int side;
    UVPackerMesh mesh;
    std::vector<Cell> cells;
    /// What the cells take up.
    int width = 0;
    int height = 0;
};

} // namespace

UVPackerNode& UVCluster::CreatePackerNode(const PackerGrid& grid)
{
    packerNode = MakeOpaque<UVPackerNode>(*this, grid);
    return *packerNode;
}

UVPackerNode::UVPackerNode(UVCluster& shell, PackerGrid grid)
    : Cluster(&shell), finite(HasFiniteExtent(shell))
{
    const auto pixels = [&](double from, double to) { return std::ceil(grid.resolution * (to - from)); };
    const double width = pixels(shell.bounds.min.x, shell.bounds.max.x);
    const double height = pixels(shell.bounds.min.y, shell.bounds.max.y);
    if (finite && std::max(width, height) + grid.padding <= grid.resolution) {
        PixelWidth = static_cast<int>(width);
        PixelHeight = static_cast<int>(height);
        PaddedWidth = PixelWidth + grid.padding;
        PaddedHeight = PixelHeight + grid.padding;
    }
}

void UVPackerNode::Rasterize(std::span<UVPackerNode* const> nodes, PackerGrid grid)
{
    std::vector<UVPackerNode*> drawn;
    int largestImage = 0;
    for (UVPackerNode* node : nodes)
        if (node->PaddedHeight > 0) {
            drawn.push_back(node);
            largestImage = std::max({largestImage, node->PaddedWidth, node->PaddedHeight});
        }
    // Shelves of like heights waste the fewest pixels.
    std::ranges::stable_sort(drawn, std::greater(), &UVPackerNode::PaddedHeight);

    for (auto next = drawn.begin(); next != drawn.end();) {
        Sheet sheet(grid, largestImage);
        while (next != drawn.end() && sheet.Add(**next))
            ++next;
        sheet.FillInRows();
    }
}

PackerCanvas DrawFixedShells(const UVClusterData& data, PackerGrid grid)
{
    // No image is small enough for this canvas, whatever is on it.
    if (grid.padding > grid.resolution)
        return CreateEmptyCanvas(grid.resolution);

    // Takes in the shells just outside the canvas, whose padding reaches into it.
    const int margin = grid.padding / 2 + UVPackerMesh::Spill(grid);
    const int side = grid.resolution + 2 * margin;
    UVPackerMesh mesh(grid, side);
    for (const auto& shell : data.shells)
        if (!shell->HasSelection())
            mesh.Add(*shell, {0, 0}, margin, margin);

    const PackerPicture picture = mesh.Draw(side, side);
    PackerCanvas canvas;
    for (int row = 0; row < grid.resolution; ++row)
        canvas.emplace_back(picture.Run(margin, margin + row, grid.resolution), PixelState::Free);
    return canvas;
}
