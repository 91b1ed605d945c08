/*
 * Drives the open view by gestures given in UV, and checks that what it shows agrees with the
 * meshes. `ViewHand` builds the gestures from moves, button changes and held keys, which
 * `DirectHand` turns into calls of the view's handlers and `RealHand` into X server input. The
 * check goes node by node through tables and selections, then to the gizmo, and reports the first
 * fault.
 */
#include "support/ViewHand.h"

#include "support/SceneTest.h"

#include "view/gizmos/HalvexTransformGizmo.h"

namespace {

/// Why the vertices that are shown disagree with the mesh's, or null.
const char* CheckVertices(const UVClusterData& data, const BitArray& inMesh, const BitArray& shown)
{
    const auto hasTwins = [&](int vertex) { return data.VertMapUVVerts[vertex].size() > 1; };
    // A shown UV vertex needs one mesh vertex that is selected or has twins. If mesh vertex 5 has
    // UV vertices 5 and 9, showing 9 passes even with vertex 5 unselected; a vertex with a single
    // UV vertex gets no such leeway.
    for (const int uvVertex : IndicesOf(shown))
        if (std::ranges::none_of(data.UvVertMapVerts[uvVertex],
                                 [&](int vertex) { return inMesh[vertex] || hasTwins(vertex); }))
            return "a vertex is shown that the mesh has not selected";

    // The other way round: a selected mesh vertex needs one of its UV vertices shown, but a UV
    // vertex shared by several mesh vertices counts even when it is not.
    const auto standsFor = [&](int uvVertex) {
        return shown[uvVertex] || data.UvVertMapVerts[uvVertex].size() > 1;
    };
    for (const int vertex : IndicesOf(inMesh))
        if (!data.VertMapUVVerts[vertex].empty() &&
            std::ranges::none_of(data.VertMapUVVerts[vertex], standsFor))
            return "a selected vertex is not shown";
    return nullptr;
}

// A mesh edge has up to two UV edges, negative where there is none, and must be selected exactly
// when at least one is shown: with 3 and 7, showing 7 alone will do. An edge with no first UV edge
// is passed over.
const char* CheckEdges(const UVClusterData& data, const BitArray& inMesh, const BitArray& shown)
{
    for (int edge = 0; edge < data.edgeCount; ++edge) {
        const auto [first, second] = data.EdgeMapUVEdges[edge];
        if (first >= 0 && inMesh[edge] != (shown[first] || (second >= 0 && shown[second])))
            return "the edges shown are not the mesh's";
    }
    return nullptr;
}

const char* CheckSelection(const UVClusterData& data, ElementKind kind)
{
    const ElementSelection& state = (*data.selection)[kind];
    const BitArray inMesh = GetMeshSelection(data.Mesh(), kind);
    if (state.current.mesh != inMesh)
        return "the current set is not the mesh's";
    if (state.displaySet != state.current.uv)
        return "the display is not the current set";
    if (kind == ElementKind::Face)
        return state.displaySet == inMesh ? nullptr : "the faces shown are not the mesh's";
    return (kind == ElementKind::Edge ? CheckEdges : CheckVertices)(data, inMesh, state.displaySet);
}

const char* CheckNode(const UVClusterData& data)
{
    const MNMesh& mesh = data.Mesh();
    // Comes first because the later checks index these tables by the mesh's element numbers.
    if (data.faceCount != mesh.FNum() || data.edgeCount != mesh.ENum() || data.vertexCount != mesh.VNum() ||
        data.uvVertexCount != data.map->VNum())
        return "the tables are stale";
    if (!data.boundsCurrent)
        return "the picking trees are stale";
    for (const ElementKind kind : allElementKinds)
        if (const char* fault = CheckSelection(data, kind))
            return fault;
    return nullptr;
}

} // namespace

// Takes the view's mapping as linear on each axis and inverts it from two samples, so a flipped v
// needs no special case. If pixel (0, 0) is UV (0, 1) and (1024, 1024) is (2, -1), then UV (0.5,
// 0.5) gives (256, 256).
Point2 PixelOf(Point2 uv)
{
    constexpr float span = 1024;
    const Point2 origin = GetHalvexView()->CursorToUV({0, 0});
    const Point2 reach = GetHalvexView()->CursorToUV({span, span}) - origin;
    return Point2((uv.x - origin.x) / reach.x, (uv.y - origin.y) / reach.y) * span;
}

std::vector<int> Shown(INode& node, ElementKind kind)
{
    const UVClusterData* data = GetHalvexView()->FindClusterData(&node);
    if (!data)
        throw std::invalid_argument(node.GetName() + " is not in the view");
    return IndicesOf((*data->selection)[kind].displaySet);
}

testing::AssertionResult ViewShowsWhatMeshesHold()
{
    const HalvexView& view = *GetHalvexView();
    if (theHold.Holding())
        return testing::AssertionFailure() << "a hold is open";
    if (view.Mode() != SelectionModeAt(host::GetScene().GetSubObjectLevel()))
        return testing::AssertionFailure() << "the view is at another level";

    UVBox box;
    for (const UVClusterData* data : view.CollectClusterData()) {
        if (!data->editable)
            continue;
        if (const char* fault = CheckNode(*data))
            return testing::AssertionFailure() << data->node->GetName() << ": " << fault;
        if (view.Mode())
            for (const int uvVertex : (*data->selection)[*view.Mode()].displayDrawList)
                box.Add(data->UV(uvVertex));
    }
    // The box stays empty, with min above max, when nothing is drawn as selected or the level has
    // no mode; the gizmo must then be hidden. Its centre is compared in either case.
    if (view.Gizmo()->IsVisible() != (box.min.x <= box.max.x) || view.Gizmo()->centre != box.Centre())
        return testing::AssertionFailure() << "the gizmo is not on the selection";
    return testing::AssertionSuccess();
}

// Stops one pixel to the right and below first, so that the cursor moves even if it is already at
// `uv`.
void ViewHand::Approach(Point2 uv)
{
    MoveToPixel(PixelOf(uv) + Point2(1, 1));
    MoveTo(uv);
}

void ViewHand::PressAt(Point2 uv, ViewButton button)
{
    Approach(uv);
    Press(button);
}

void ViewHand::Click(Point2 uv, Modifiers keys)
{
    Hold(keys);
    PressAt(uv);
    Release();
    // Held keys would otherwise stay down into the next gesture.
    Hold({});
}

void ViewHand::DoubleClick(Point2 uv, Modifiers keys)
{
    Hold(keys);
    Approach(uv);
    ClickTwice();
    Hold({});
}

void ViewHand::Drag(Point2 from, Point2 to, Modifiers keys, ViewButton button)
{
    // Before a pan or a zoom moves them.
    const Point2 halfway = PixelOf((from + to) / 2);
    const Point2 end = PixelOf(to);
    Hold(keys);
    PressAt(from, button);
    MoveToPixel(halfway);
    MoveToPixel(end);
    Release(button);
    Hold({});
}

void DirectHand::MoveToPixel(Point2 pixel)
{
    GetHalvexView()->OnCursorMove(pixel);
    host::GetScene().DeliverEvents();
}

void DirectHand::SetButton(ViewButton button, bool down)
{
    GetHalvexView()->OnMouseButton(button, down, now);
    host::GetScene().DeliverEvents();
}

void DirectHand::Hold(Modifiers keys)
{
    GetHalvexView()->modifiers = keys;
}

void DirectHand::ClickTwice()
{
    // All four events carry the same `now`, so no time passes between the clicks.
    for (const bool down : {true, false, true, false})
        SetButton(ViewButton::Left, down);
}

void RealHand::MoveToPixel(Point2 pixel)
{
    // Rounds to the nearest pixel: (10.6, 3.2) becomes (11, 3).
    input.MoveTo(GetHalvexView()->NativeWindow(), QPointF(pixel.x, pixel.y).toPoint());
}

void RealHand::SetButton(ViewButton button, bool down)
{
    using enum RealInput::Button;
    const RealInput::Button real = button == ViewButton::Left    ? Left
                                   : button == ViewButton::Right ? Right
                                                                 : Middle;
    down ? input.Press(real) : input.Release(real);
}

// Sends only what differs from `held`: going from ctrl and alt to ctrl alone just releases Alt_L.
void RealHand::Hold(Modifiers keys)
{
    if (keys.ctrl != held.ctrl)
        keys.ctrl ? input.KeyDown("Control_L") : input.KeyUp("Control_L");
    if (keys.alt != held.alt)
        keys.alt ? input.KeyDown("Alt_L") : input.KeyUp("Alt_L");
    held = keys;
}
