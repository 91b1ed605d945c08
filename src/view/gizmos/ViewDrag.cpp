// Every step of a drag starts again from the UVs at the press, so the result depends only on where the cursor
// was then and where it is now.

#include "view/HalvexView.h"

#include "model/UVTransforms.h"
#include "view/gizmos/GizmoKind.h"
#include "view/gizmos/HalvexFreeFormGizmo.h"

namespace {

/// The direction from `a` to `b`: 0 along +v, growing towards +u.
float DirectionAngle(Point2 a, Point2 b)
{
    const Point2 direction = Normalize(b - a);
    return std::atan2(direction.x, direction.y);
}

/// `change` along the axes that `part` moves, and `neutral` along the other.
Point2 Constrain(GizmoPart part, Point2 change, float neutral)
{
    return {part == GizmoPart::AxisV ? neutral : change.x, part == GizmoPart::AxisU ? neutral : change.y};
}

GizmoPart OppositeCorner(GizmoPart corner)
{
    switch (corner) {
    case GizmoPart::LowerLeft: return GizmoPart::UpperRight;
    case GizmoPart::LowerRight: return GizmoPart::UpperLeft;
    case GizmoPart::UpperRight: return GizmoPart::LowerLeft;
    default: return GizmoPart::LowerRight;
    }
}

/// The factors that take the `grabbed` corner to the `cursor` while the `fixed` one stays.
Point2 CornerFactors(Point2 fixed, Point2 grabbed, Point2 cursor, Modifiers modifiers)
{
    const Point2 extent = grabbed - fixed;
    const float u = extent.x != 0 ? (cursor.x - fixed.x) / extent.x : 1;
    const float v = extent.y != 0 ? (cursor.y - fixed.y) / extent.y : 1;
    // If an axis without extent could lead, a straight line could not be made shorter.
    const bool uLeads = extent.x != 0 && (extent.y == 0 || std::abs(u) > std::abs(v));
    if (modifiers.alt)
        return uLeads ? Point2(u, 1) : Point2(1, v);
    if (modifiers.ctrl)
        return uLeads ? Point2(u, u) : Point2(v, v);
    return {u, v};
}

/// The scaling that takes the grabbed corner of the handles at the press towards `cursor`, about the opposite
/// corner.
UVScaling CornerScaling(const HalvexFreeFormGizmo& freeForm, Point2 cursor, Modifiers modifiers)
{
    const GizmoPart corner = freeForm.HoveredPart();
    const UVBox& box = freeForm.SavedHandles();
    const Point2 fixed = HalvexFreeFormGizmo::HandlePosition(box, OppositeCorner(corner));
    const Point2 grabbed = HalvexFreeFormGizmo::HandlePosition(box, corner);
    return {fixed, CornerFactors(fixed, grabbed, cursor, modifiers)};
}

} // namespace

void HalvexView::StartDrag(Point2 uv)
{
    SnapshotUVs();
    drag = GizmoDrag{uv, gizmo->centre, DirectionAngle(uv, gizmo->centre)};
    if (HalvexFreeFormGizmo* freeForm = FreeFormGizmo())
        freeForm->SaveHandles();
}

void HalvexView::SnapshotUVs()
{
    for (const UVClusterRenderData* node : EditableRenderData())
        node->Data().SnapshotUVs();
}

void HalvexView::MoveDrag(Point2 uv)
{
    const Registration quiet = PauseSelectionCallback();
    if (!std::exchange(drag->holding, true))
        BeginUVMoveHold();

    const GizmoPart part = gizmo->HoveredPart();
    const float angle = drag->startAngle - DirectionAngle(uv, drag->centre);
    switch (GizmoKindOf(tool)) {
    case GizmoKind::Move:
        ApplyMoveDrag(Constrain(part, drag->anchor - uv, 0));
        RefitGizmo(false);
        break;
    case GizmoKind::Rotate: ApplyRotateDrag(drag->centre, angle); break;
    case GizmoKind::Scale:
        ApplyScaleDrag(Constrain(part, uv - drag->anchor + Point2(1, 1), 1), drag->centre);
        break;
    case GizmoKind::FreeForm:
        DragFreeFormHandles(uv, angle);
        ApplyFreeFormDrag(uv, angle);
        break;
    }
}

void HalvexView::ApplyMoveDrag(Point2 offset)
{
    for (const UVClusterRenderData* node : EditableRenderData())
        node->Data().MoveSelectedUVs(*mode, offset);
}

void HalvexView::ApplyRotateDrag(Point2 pivot, float angle)
{
    for (const UVClusterRenderData* node : EditableRenderData())
        node->Data().RotateSelectedUVs(*mode, pivot, angle);
}

void HalvexView::ApplyScaleDrag(Point2 factor, Point2 pivot)
{
    for (const UVClusterRenderData* node : EditableRenderData())
        node->Data().ScaleSelectedUVs(*mode, factor, pivot);
}

/// A corner takes the frame with it, and the middle of a side turns it.
void HalvexView::DragFreeFormHandles(Point2 uv, float angle)
{
    HalvexFreeFormGizmo& freeForm = *FreeFormGizmo();
    if (HalvexFreeFormGizmo::IsSide(freeForm.HoveredPart())) {
        freeForm.SetAngle(angle);
    } else if (HalvexFreeFormGizmo::IsCorner(freeForm.HoveredPart())) {
        const UVScaling scaling = CornerScaling(freeForm, uv, modifiers);
        const UVBox& box = freeForm.SavedHandles();
        freeForm.SetHandlesFromBox({scaling(box.min), scaling(box.max)});
    }
}

/// A corner scales about the opposite one, the middle of a side turns, and the centre does nothing.
void HalvexView::ApplyFreeFormDrag(Point2 uv, float angle)
{
    const HalvexFreeFormGizmo& freeForm = *FreeFormGizmo();
    if (HalvexFreeFormGizmo::IsSide(freeForm.HoveredPart())) {
        ApplyRotateDrag(freeForm.pivot, angle);
    } else if (HalvexFreeFormGizmo::IsCorner(freeForm.HoveredPart())) {
        const UVScaling scaling = CornerScaling(freeForm, uv, modifiers);
        ApplyScaleDrag(scaling.factor, scaling.pivot);
    }
}
