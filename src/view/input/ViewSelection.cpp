#include "view/HalvexView.h"

#include "model/PolyAccess.h"
#include "view/picking/QuadTree.h"

/// Builds the node's selection anew from what `pick` leaves in its picked list, and gives it to the mesh.
void HalvexView::ApplyPick(ElementKind kind, UVClusterRenderData& node, const std::function<void()>& pick)
{
    UVClusterSelectionData& selection = node.Selection();
    ElementSelection& state = selection[kind];
    selection.ResetSelection(kind);
    if (modifiers.ctrl || modifiers.alt)
        state.current = state.saved;

    pick();
    for (const int element : state.picked) {
        modifiers.alt ? selection.Remove(kind, element) : selection.Add(kind, element);
        selection.AppendDrawIndices(kind, element, state.hoverDrawList);
    }
    node.UploadHoverBuffer(kind);

    // Hearing of this would turn one selected side of a seam into both.
    const Registration quiet = PauseSelectionCallback();
    SetMeshSelection(node.Data().Mesh(), kind, state.current.mesh);
    node.Data().polyObject->NotifyDependents(PART_SELECT);
    RedrawViewports(true);
}

void HalvexView::SaveSelection(ElementKind kind)
{
    // Faces start from what the mesh holds; edges and vertices from the view's own sets, which also tell the
    // two sides of a seam apart.
    for (const UVClusterRenderData* node : EditableRenderData()) {
        if (kind == ElementKind::Face)
            node->Selection().SaveMeshFaceSelection();
        else
            node->Selection().SaveSelection(kind);
    }
}

void HalvexView::ClickSelect(ElementKind kind)
{
    lastPicked.reset();
    for (UVClusterRenderData* node : EditableRenderData()) {
        ElementSelection& state = node->Selection()[kind];
        ApplyPick(kind, *node, [&] {
            if (state.hoverList.empty())
                return;
            state.picked.AppendUnique(state.hoverList[0]);
            lastPicked = {node->Data().node, state.hoverList[0]};
        });
        // Unlike an edge or a vertex, a clicked face is not highlighted while the button is down.
        if (kind == ElementKind::Face) {
            node->Selection().ClearPickedFaces();
            node->UploadHoverFaceBuffer();
        }
    }
}

void HalvexView::BoxSelect(ElementKind kind, const UVBox& box)
{
    for (UVClusterRenderData* node : EditableRenderData())
        ApplyPick(kind, *node, [&] {
            for (const auto& shell : node->Data().shells)
                shell->quadTree->BoxQuery(kind, box);
        });
}

void HalvexView::GrowLastPicked(ElementKind kind, void (UVClusterSelectionData::*grow)(int))
{
    if (!lastPicked)
        return;
    for (UVClusterRenderData* node : EditableRenderData())
        ApplyPick(kind, *node, [&] {
            if (lastPicked->node == node->Data().node)
                (node->Selection().*grow)(lastPicked->element);
        });
}

void HalvexView::SelectShell()
{
    GrowLastPicked(ElementKind::Face, &UVClusterSelectionData::PickShellFaces);
}

void HalvexView::SelectEdgeLoop()
{
    GrowLastPicked(ElementKind::Edge, &UVClusterSelectionData::PickEdgeLoop);
    lastPicked.reset();
}

void HalvexView::RefreshSelectionBuffers(ElementKind kind)
{
    for (UVClusterRenderData* node : EditableRenderData()) {
        node->ShowSelection(kind);
        node->Selection().ClearPicked(kind);
        node->UploadHoverBuffer(kind);
    }
}
