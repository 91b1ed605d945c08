/*
 * Keeps a list of the seams and open edges of the first selected node and draws it whenever the
 * host redraws its viewports. Enabling collects the list, then registers one callback that draws
 * and one that hears of node events. The events only set a flag, and the end of a batch collects
 * the list again if it is set.
 */
#include "view/SeamsDisplay.h"

#include "model/PolyAccess.h"

#include <array>

namespace {

constexpr int displayedChannel = 1;
constexpr Point3 seamColour{1, 0.5f, 0};

SeamsDisplaySelectionChangedCB theSeamsDisplay;

INode* FirstSelectedNode()
{
    const INodeTab nodes = GetCOREInterface()->GetSelectedNodes();
    return nodes.empty() ? nullptr : nodes[0];
}

} // namespace

void DisplaySeamsCB::proc(Interface* core)
{
    const INode* node = FirstSelectedNode();
    if (!node)
        return;
    GraphicsWindow& window = *core->GetActiveGraphicsWindow();
    // The limits and the line colour are the window's own state, so both are saved here and put
    // back after drawing.
    const unsigned oldLimits = window.getRndLimits();
    const Point3 oldColour = window.getLineColor();

    window.setRndLimits(GW_OVERLAY);
    window.setLineColor(seamColour);
    // Fetched at each redraw, while the segments stay in object space, so the list need not be
    // collected again when the node moves.
    const Matrix3& toWorld = node->GetObjectTM(0);
    // Four points give i = 0 and i = 2, hence two segments. An empty list draws nothing.
    for (int i = 0; i + 1 < segments.size(); i += 2)
        window.polyline(std::array{segments[i] * toWorld, segments[i + 1] * toWorld});

    window.setRndLimits(oldLimits);
    window.setLineColor(oldColour);
}

void SeamsDisplaySelectionChangedCB::Enable()
{
    // Ends an earlier registration first, so that enabling twice does not leave the callbacks
    // registered twice.
    Disable();
    CollectSeams();
    GetCOREInterface()->RegisterRedrawViewsCallback(&drawCallback);
    // The capture itself registers the node callback, and keeps the key that the cleanup needs.
    registration = Registration([this, key = GetISceneEventManager()->RegisterCallback(this)] {
        GetCOREInterface()->UnRegisterRedrawViewsCallback(&drawCallback);
        GetISceneEventManager()->UnRegisterCallback(key);
    });
}

void SeamsDisplaySelectionChangedCB::CallbackEnd()
{
    if (std::exchange(dirty, false))
        CollectSeams();
}

void SeamsDisplaySelectionChangedCB::CollectSeams()
{
    // Cleared before the early return, so that without a selected node or a poly object nothing
    // stale is drawn.
    drawCallback.segments.clear();
    INode* node = FirstSelectedNode();
    bool isBase = false;
    const PolyObject* object = node ? GetPolyObject(node, isBase) : nullptr;
    if (!object)
        return;

    const MNMesh& mesh = object->GetMesh();
    for (int i = 0; i < mesh.ENum(); ++i) {
        const MNEdge& edge = mesh.e[i];
        // Either flag alone rules an edge out. An open edge counts whether or not it is a seam in
        // the map.
        if (!edge.GetFlag(MN_DEAD | MN_SEL) && (edge.IsOpen() || mesh.IsEdgeMapSeam(displayedChannel, i))) {
            drawCallback.segments.push_back(mesh.P(edge.v1));
            drawCallback.segments.push_back(mesh.P(edge.v2));
        }
    }
}

SeamsDisplaySelectionChangedCB* GetSeamsDisplay()
{
    return &theSeamsDisplay;
}
