/*
 * Opens and closes the tool for tests, settling the host after each so that callers meet finished
 * windows.
 */
#include "support/ViewTest.h"

#include "operations/OperationFrame.h"

HalvexView& OpenTool()
{
    Call("OpenHalvex");
    if (!GetHalvexView())
        throw std::runtime_error("the tool did not open");
    host::Settle();
    return *GetHalvexView();
}

void CloseTool()
{
    host::ClosePluginWindows();
    host::Settle();
}

UVClusterData& OpenToolShowingOneSide(INode& node, int edge, int face)
{
    Select(node, SubObjectLevel::Edge, {edge});
    OpenTool();
    const ClusterDataList objects = GetHalvexView()->CollectClusterData();
    UVClusterData& data = **std::ranges::find(objects, &node, &UVClusterData::node);
    const auto [first, second] = data.EdgeMapUVEdges[edge];
    // An edge on a seam has two UV edges; the second is taken whenever the first does not belong
    // to `face`, without checking it.
    SelectUVElements(data, ElementKind::Edge,
                     BitsOf(data.uvEdges.size(), {data.uvEdges[first].face == face ? first : second}));
    return data;
}
