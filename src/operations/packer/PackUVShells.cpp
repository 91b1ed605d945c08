#include "operations/packer/PackUVShells.h"

#include "operations/OperationFrame.h"
#include "operations/packer/UVPackerNode.h"
#include "plugin/KVZellInterface.h"
#include "view/HalvexView.h"

#include "sdk/core/Listener.h"

#include <tbb/parallel_for.h>

#include <chrono>
#include <unordered_map>

namespace {

using NodeList = std::vector<UVPackerNode*>;

/// High for a shell that is large, or fills its box poorly.
float PackingKey(const UVCluster& shell)
{
    const float width = shell.bounds.Width(), height = shell.bounds.Height();
    const float key = width * height * width * height / shell.uvArea;
    return shell.uvArea > 0 && !std::isnan(key) ? key : 0;
}

bool CompareShellsForPacking(const UVCluster* left, const UVCluster* right)
{
    return PackingKey(*left) > PackingKey(*right);
}

/// Turns the shells if the settings say so, and gives them nodes, in the order in which they are placed.
NodeList PrepareShells(ClusterList shells, PackerGrid grid)
{
    if (GetKVZellInterface()->settings.packerRotateToOptimal)
        for (UVCluster* shell : shells)
            shell->RotateToMinHeight();
    // Only once all have turned: a shell takes a bow-tie vertex of its neighbour with it.
    for (UVCluster* shell : shells)
        shell->UpdateBounds();
    std::ranges::stable_sort(shells, CompareShellsForPacking);

    NodeList nodes;
    for (UVCluster* shell : shells)
        nodes.push_back(&shell->CreatePackerNode(grid));
    return nodes;
}

/// Draws the nodes' images, and the canvas: with the unselected shells of `obstacles` on it, unless that is
/// null.
PackerCanvas DrawImagesAndCanvas(const NodeList& nodes, const UVClusterData* obstacles, PackerGrid grid)
{
    const Registration context = GetHalvexView()->Windows().UseOffScreenContext();
    UVPackerNode::Rasterize(nodes, grid);
    return obstacles ? DrawFixedShells(*obstacles, grid) : CreateEmptyCanvas(grid.resolution);
}

/// The UV vertices that each node moves. One that several shells share goes with the first of them.
std::vector<std::vector<int>> ShareOutVertices(const NodeList& nodes)
{
    std::unordered_map<const MNMap*, BitArray> takenOfMap;
    std::vector<std::vector<int>> shares;
    for (const UVPackerNode* node : nodes) {
        const MNMap* map = node->Cluster->owner->map;
        BitArray& taken = takenOfMap.try_emplace(map, map->VNum()).first->second;
        std::vector<int>& share = shares.emplace_back();
        for (const int vertex : node->Cluster->uvVertices)
            if (node->finite && !taken[vertex]) {
                taken.Set(vertex);
                share.push_back(vertex);
            }
    }
    return shares;
}

void PlacePackedShell(const UVPackerNode& node, std::span<const int> vertices, int resolution)
{
    const float pixel = 1 / static_cast<float>(resolution);
    UVClusterData& data = *node.Cluster->owner;
    for (const int vertex : vertices) {
        const Point2 inBox = data.UV(vertex) - node.Cluster->bounds.min;
        data.map->v[vertex].SetXY({std::fma(static_cast<float>(node.Column), pixel, inBox.x),
                                   std::fma(static_cast<float>(node.Row), pixel, inBox.y)});
    }
}

/// Returns how many of the shells found a place.
int Pack(const ClusterList& shells, const UVClusterData* obstacles, PackerGrid grid, int threadCount)
{
    NodeList nodes = PrepareShells(shells, grid);
    const std::vector<const UVPackerBase*> images(nodes.begin(), nodes.end());
    const std::vector<Placement> placements =
        PlaceImages(DrawImagesAndCanvas(nodes, obstacles, grid), images, threadCount);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (const Placement& cell = placements[i]) {
            nodes[i]->Column = cell->Column;
            nodes[i]->Row = cell->Row;
            nodes[i]->placed = true;
        }

    // A placed shell keeps a vertex that it shares with one that goes to the origin.
    const auto firstUnplaced = std::stable_partition(nodes.begin(), nodes.end(),
                                                     [](const UVPackerNode* node) { return node->placed; });
    const std::vector<std::vector<int>> shares = ShareOutVertices(nodes);
    tbb::parallel_for(std::size_t{0}, nodes.size(),
                      [&](std::size_t i) { PlacePackedShell(*nodes[i], shares[i], grid.resolution); });
    return static_cast<int>(firstUnplaced - nodes.begin());
}

} // namespace

void PackUVShells(const ClusterDataList& objects, int resolution, int padding, int threadCount,
                  bool packSelected)
{
    using namespace std::chrono;
    const auto start = steady_clock::now();

    const bool selectedOnly = packSelected && objects.size() == 1;
    const ClusterList shells = selectedOnly ? CollectSelectedClusters(objects) : CollectAllClusters(objects);
    int placed = 0;
    RunUVMove(objects, "UV Packed", [&] {
        if (!shells.empty())
            placed = Pack(shells, selectedOnly ? objects[0] : nullptr, {resolution, padding}, threadCount);
    });

    ListenerPrintf("Clusters packed: %i\n", placed);
    if (placed < shells.size())
        ListenerPrintf("Clusters that did not fit: %i\n", shells.size() - placed);
    ListenerPrintf("Time Elapsed: %i\n",
                   static_cast<int>(duration_cast<milliseconds>(steady_clock::now() - start).count()));
}
