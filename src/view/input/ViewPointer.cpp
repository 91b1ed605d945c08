#include "view/HalvexView.h"

#include "view/gizmos/HalvexTransformGizmo.h"

#include "sdk/desktop/NativeInput.h"

namespace {

constexpr std::chrono::milliseconds doubleClickTime{200};
/// A hand drifts a little during a click, and a tiny rectangle would drop the clicked edge or vertex.
constexpr float clickDriftPixels = 3;

constexpr PerKind<const char*> selectionUndoNames{{"Vertex Selection", "Edge Selection", "Face Selection"}};

} // namespace

Point2 HalvexView::CursorToUV(Point2 pixel) const
{
    const double side = LongerSide();
    return camera.DeviceToUV((2.0 * pixel.x - width) / side, (height - 2.0 * pixel.y) / side);
}

void HalvexView::OnCursorMove(Point2 pixel)
{
    const Point2 step = pixel - std::exchange(pointer.position, pixel);
    if (step == Point2())
        return;
    pointer.cursorMoved = true;

    const Point2 uv = CursorToUV(pixel);
    if (drag)
        MoveDrag(uv);
    else if (marquee)
        MoveMarquee(uv);
    if (pointer.rightDown)
        camera.DragZoom(step.x);
    if (pointer.middleDown)
        camera.Pan(step, LongerSide());

    // A still press of another button ends a marquee, and the left button may still be down after it.
    const bool idle = !drag && !marquee && !pointer.leftDown && !pointer.rightDown && !pointer.middleDown;
    if (idle && !pointer.hoverTracking)
        return;
    if (idle)
        Hover(uv);
    Redraw();
}

/// Returns whether the cursor is on the gizmo, which hides what lies beneath it.
bool HalvexView::Hover(Point2 uv)
{
    UpdateGizmoGeometry();
    const bool onGizmo = gizmo->HitTest(uv) != GizmoPart::None;
    if (onGizmo || PickHover(uv))
        SetCursor(GetCOREInterface13()->GetSysCursor(onGizmo ? SYSCUR_MOVE : SYSCUR_SELECT));
    return onGizmo;
}

void HalvexView::OnScroll(float steps)
{
    camera.WheelZoom(steps);
    Redraw();
}

void HalvexView::OnMouseButton(ViewButton button, bool pressed, InputClock::time_point time)
{
    EnableHoverTracking();
    if (button == ViewButton::Left)
        pointer.leftDown = pressed;
    if (button == ViewButton::Right)
        pointer.rightDown = pressed;
    if (button == ViewButton::Middle)
        pointer.middleDown = pressed;

    const bool stillPress = !std::exchange(pointer.cursorMoved, false) && pressed;
    if (!stillPress)
        pointer.lastButtonTime = time;
    else if (marquee)
        EndGesture();

    // The host's clock wraps round.
    if (stillPress && std::chrono::abs(time - pointer.lastButtonTime) < doubleClickTime) {
        OnDoubleClick();
    } else if (button == ViewButton::Left && pressed) {
        OnLeftPress();
    } else if (button == ViewButton::Left) {
        EndGesture();
        SetCursor(GetCOREInterface13()->GetSysCursor(SYSCUR_SELECT));
    }
}

void HalvexView::OnDoubleClick()
{
    EndGesture();
    if (mode != ElementKind::Face && mode != ElementKind::Edge)
        return;
    const bool faces = mode == ElementKind::Face;
    SaveSelection(*mode);
    BeginSelectionHold();
    faces ? SelectShell() : SelectEdgeLoop();
    RefreshSelectionBuffers(*mode);
    AcceptSelectionHold(faces ? "Shell Selection" : "Edge Loop Selection");
    RefitGizmo(true);
    Redraw();
}

void HalvexView::OnLeftPress()
{
    EndGesture();
    // The picture may have changed under a still cursor, so what was hovered last does not count.
    const Point2 uv = CursorToUV(pointer.position);
    if (Hover(uv))
        StartDrag(uv);
    else
        StartMarquee(uv);
    Redraw();
}

void HalvexView::StartMarquee(Point2 uv)
{
    marquee = Marquee{mode, pointer.position, uv, uv};
    if (!mode)
        return;
    // Also without Ctrl or Alt, since either may go down later in the gesture.
    SaveSelection(*mode);
    BeginSelectionHold();
    ClickSelect(*mode);
}

void HalvexView::MoveMarquee(Point2 uv)
{
    marquee->end = uv;
    if (Length(pointer.position - marquee->startPixel) > clickDriftPixels)
        marquee->selecting = true;
    if (!marquee->selecting || !marquee->mode)
        return;
    UVBox box;
    box.Add(marquee->start);
    box.Add(marquee->end);
    BoxSelect(*marquee->mode, box);
}

void HalvexView::EndGesture()
{
    if (!marquee && !drag)
        return;
    if (marquee && marquee->mode)
        RefreshSelectionBuffers(*marquee->mode);
    CloseGesture();
    UpdateShellBounds();
    RefitGizmo(true);
    Redraw();
}

/// Makes the gesture's hold an undo entry and forgets the gesture. Reads none of the tables, which may be
/// stale.
void HalvexView::CloseGesture()
{
    if (marquee && marquee->mode)
        CommitSelectionRecord(selectionUndoNames[*marquee->mode]);
    if (drag && drag->holding)
        AcceptSuspendedHold("UV Vertices Transformed");
    marquee.reset();
    drag.reset();
}
