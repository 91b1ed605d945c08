#include "view/HalvexView.h"

#include "view/picking/Geometry2D.h"
#include "view/picking/QuadTree.h"

namespace {

/// In UV at a zoom of 1.
constexpr float hoverRadius = 0.04f;
/// However far the view is zoomed out, only shells this near are looked at.
constexpr float widestTreeQuery = 0.1f;

using NodeList = Tab<UVClusterRenderData*>;

void AddHover(const UVClusterRenderData& node, ElementKind kind, int element)
{
    ElementSelection& selection = node.Selection()[kind];
    selection.hoverList.Append(element);
    node.Selection().AppendDrawIndices(kind, element, selection.hoverDrawList);
}

void HoverFaces(const NodeList& nodes, Point2 uv)
{
    for (const UVClusterRenderData* node : nodes)
        for (const auto& shell : node->Data().shells)
            for (const int face : shell->quadTree->FindFacesContaining(uv))
                AddHover(*node, ElementKind::Face, face);
}

/// A cursor beyond the end of an edge is out of its reach.
float DistanceTo(const UVClusterData& data, ElementKind kind, int element, Point2 uv)
{
    if (kind == ElementKind::Vertex)
        return Length(data.UV(element) - uv);
    const Point2 a = data.UV(data.uvEdges[element].uvA);
    const Point2 b = data.UV(data.uvEdges[element].uvB);
    return ProjectsOntoSegment(uv, a, b) ? DistanceToLine(uv, a, b) : FLT_MAX;
}

void HoverNearest(const NodeList& nodes, ElementKind kind, Point2 uv, float radius)
{
    const UVClusterRenderData* nearestNode = nullptr;
    int nearest = -1;
    float best = radius;
    for (const UVClusterRenderData* node : nodes)
        for (const auto& shell : node->Data().shells)
            for (const int element : shell->quadTree->FindNear(kind, uv, std::min(radius, widestTreeQuery)))
                if (const float distance = DistanceTo(node->Data(), kind, element, uv); distance < best) {
                    best = distance;
                    nearestNode = node;
                    nearest = element;
                }
    if (nearestNode)
        AddHover(*nearestNode, kind, nearest);
}

} // namespace

bool HalvexView::PickHover(Point2 uv)
{
    if (!mode)
        return false;
    const NodeList nodes = EditableRenderData();
    for (const UVClusterRenderData* node : nodes) {
        node->Selection()[*mode].hoverList.Clear();
        node->Selection()[*mode].hoverDrawList.Clear();
    }

    if (mode == ElementKind::Face)
        HoverFaces(nodes, uv);
    else
        HoverNearest(nodes, *mode, uv, hoverRadius / camera.Zoom());

    bool found = false;
    for (UVClusterRenderData* node : nodes) {
        node->UploadHoverBuffer(*mode);
        found = found || !node->Selection()[*mode].hoverList.empty();
    }
    return found;
}
