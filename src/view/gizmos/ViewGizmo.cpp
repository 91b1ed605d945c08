#include "view/HalvexView.h"

#include "view/gizmos/GizmoKind.h"
#include "view/gizmos/HalvexFreeFormGizmo.h"
#include "view/gizmos/TemplateGizmos.h"

namespace {

/// The longer side of a view in which gizmos have their nominal size at a zoom of 1.
constexpr float nominalViewSide = 800;

std::unique_ptr<HalvexTransformGizmo> CreateGizmo(GizmoKind kind)
{
    switch (kind) {
    case GizmoKind::Move: return std::make_unique<HalvexMoveGizmo>();
    case GizmoKind::Rotate: return std::make_unique<HalvexRotateGizmo>();
    case GizmoKind::Scale: return std::make_unique<HalvexScaleGizmo>();
    default: return std::make_unique<HalvexFreeFormGizmo>();
    }
}

} // namespace

void HalvexView::InitGizmo()
{
    SetTool(GetCOREInterface13()->GetCommandMode().ID());
}

void HalvexView::SetTool(CommandModeID newTool)
{
    if (gizmo && newTool == tool)
        return;
    EndGesture();
    tool = newTool;
    gizmo = CreateGizmo(GizmoKindOf(tool));
    RefitGizmo(true);
}

UVBox HalvexView::ComputeSelectionBounds() const
{
    UVBox box;
    if (mode)
        for (const UVClusterRenderData* node : EditableRenderData())
            for (const int uvVertex : node->Selection()[*mode].displayDrawList)
                box.Add(node->Data().UV(uvVertex));
    return box;
}

void HalvexView::RefitGizmo(bool resetFreeForm)
{
    const UVBox box = ComputeSelectionBounds();
    UpdateGizmoVisibility(box);
    CentreGizmo(box);
    if (resetFreeForm) {
        ResetFreeFormAngle();
        ResetFreeFormPivot();
    }
    PlaceFreeFormHandles(box);
}

void HalvexView::UpdateGizmoVisibility(const UVBox& selection)
{
    gizmo->SetVisible(selection.min.x <= selection.max.x);
}

void HalvexView::CentreGizmo(const UVBox& selection)
{
    gizmo->centre = selection.Centre();
}

HalvexFreeFormGizmo* HalvexView::FreeFormGizmo() const
{
    return dynamic_cast<HalvexFreeFormGizmo*>(gizmo.get());
}

void HalvexView::ResetFreeFormAngle()
{
    if (HalvexFreeFormGizmo* freeForm = FreeFormGizmo())
        freeForm->SetAngle(0);
}

void HalvexView::ResetFreeFormPivot()
{
    if (HalvexFreeFormGizmo* freeForm = FreeFormGizmo())
        freeForm->pivot = gizmo->centre;
}

void HalvexView::PlaceFreeFormHandles(const UVBox& selection)
{
    if (HalvexFreeFormGizmo* freeForm = FreeFormGizmo())
        freeForm->SetHandlesFromBox(selection);
}

void HalvexView::UpdateGizmoScale()
{
    gizmo->SetScale(static_cast<float>(LongerSide()) / nominalViewSide * camera.Zoom());
}

/// At the scale of the moment, which follows the view's size and zoom.
void HalvexView::UpdateGizmoGeometry()
{
    UpdateGizmoScale();
    gizmo->UpdateGeometry(camera.Aspect());
}
