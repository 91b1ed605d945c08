/*
 * Forwards the model's calls to the open view, with a neutral answer when there is none, such as a
 * null pointer or an aspect of (1, 1).
 */
#include "model/ViewLink.h"

#include "view/HalvexView.h"

Registration ViewLink::SuspendSelectionCallback()
{
    HalvexView* view = GetHalvexView();
    return view ? view->PauseSelectionCallback() : Registration();
}

const UVClusterData* ViewLink::FindClusterData(const INode* node)
{
    const HalvexView* view = GetHalvexView();
    return view ? view->FindClusterData(node) : nullptr;
}

void ViewLink::SetPendingRestore(const SelectionSnapshot& selection)
{
    if (HalvexView* view = GetHalvexView())
        view->SetPendingRestore(selection);
}

Point2 ViewLink::CameraAspect()
{
    HalvexView* view = GetHalvexView();
    return view ? view->Camera().Aspect() : Point2(1, 1);
}

void ViewLink::ShowMovedUVs(const UVClusterData& data)
{
    // Goes by the data's own link, not by the open view; without render data there is nothing to
    // refresh.
    if (data.renderData)
        data.renderData->UpdateVertexBuffer();
}
