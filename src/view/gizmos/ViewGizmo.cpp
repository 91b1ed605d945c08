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
    gizmo->SetVisible(box.min.x <= box.max.x);
    gizmo->centre = box.Centre();
    if (auto* freeForm = dynamic_cast<HalvexFreeFormGizmo*>(gizmo.get())) {
        freeForm->SetHandlesFromBox(box);
        if (resetFreeForm) {
            freeForm->SetAngle(0);
            freeForm->pivot = gizmo->centre;
        }
    }
}

void HalvexView::UpdateGizmoGeometry()
{
    gizmo->UpdateGeometry(static_cast<float>(LongerSide()) / nominalViewSide * camera.Zoom(),
                          camera.Aspect());
}
