/*
 * Opens the one UV view, keeps the pointer through which the free functions find it, and takes it
 * down again. Init makes the windows first, because the OpenGL objects that follow need a context,
 * and loads the nodes last. The other methods look up loaded nodes or, after an edit, upload their
 * UVs and bring bounds and picking trees up to date.
 */
#include "view/HalvexView.h"

#include "plugin/KVZellInterface.h"
#include "view/gizmos/HalvexTransformGizmo.h"
#include "view/input/ViewCallbacks.h"
#include "view/sync/HostCallbacks.h"

#include "sdk/core/Listener.h"
#include "sdk/desktop/NativeInput.h"

#include <cassert>

namespace {

HalvexView* theHalvexView = nullptr;

} // namespace

HalvexView::HalvexView()
{
    assert(!theHalvexView);
    theHalvexView = this;
}

HalvexView::~HalvexView()
{
    // Runs before the pointer is cleared, so that code looking for the view through GetHalvexView
    // while the gesture closes still finds it.
    CloseGesture();
    theHalvexView = nullptr;
}

bool HalvexView::Init()
{
    try {
        windows.emplace(width, height);
    } catch (const ViewWindowError& error) {
        // A throw leaves `windows` empty, so nothing that dereferences it, such as NativeWindow,
        // may be called on this view afterwards.
        ListenerPrintf("Halvex cannot open its view: %s\n", error.what());
        return false;
    }

    AttachViewCallbacks();
    keyboardHook = InstallKeyboardHook();
    hostCallbacks = std::make_unique<HostCallbacks>(*this);
    ResumeSelectionCallback();

    programs.emplace();
    const Point2 backdropSize = GetKVZellInterface()->settings.backdropResolution;
    camera.SetAspect(backdropSize.x, backdropSize.y);
    BuildGrid();
    InitGizmo();
    Reload();
    return true;
}

HWND HalvexView::NativeWindow() const
{
    return glfwGetWin32Window(windows->OnScreen());
}

void HalvexView::SetBackdrop(std::unique_ptr<HalvexBackdropTexture> image)
{
    // The old texture is freed in the context that it was made in.
    windows->MakeCurrent();
    backdrop = std::move(image);
    Redraw();
}

ClusterDataList HalvexView::CollectClusterData() const
{
    ClusterDataList objects;
    for (const auto& node : renderData)
        objects.push_back(&node->Data());
    return objects;
}

const UVClusterData* HalvexView::FindClusterData(const INode* node) const
{
    const auto found =
        std::ranges::find(renderData, node, [](const auto& shown) { return shown->Data().node; });
    return found != renderData.end() ? &(*found)->Data() : nullptr;
}

// The pointers are borrowed from `renderData`, so a list must not be kept across a reload.
Tab<UVClusterRenderData*> HalvexView::EditableRenderData() const
{
    Tab<UVClusterRenderData*> editable;
    for (const auto& node : renderData)
        if (node->Data().editable)
            editable.push_back(node.get());
    return editable;
}

void HalvexView::RefreshUVs()
{
    for (UVClusterRenderData* node : EditableRenderData()) {
        // Cleared for each node before UpdateShellBounds looks at it. If a hold is open, the flag
        // stays false and a later call catches up.
        node->Data().boundsCurrent = false;
        node->UpdateVertexBuffer();
    }
    UpdateShellBounds();
}

void HalvexView::UpdateShellBounds()
{
    if (theHold.Holding())
        return;
    for (const UVClusterRenderData* node : EditableRenderData()) {
        UVClusterData& data = node->Data();
        // The exchange sets the flag and returns its old value: a stale node gives false and is
        // worked on, a current one gives true and is skipped.
        if (std::exchange(data.boundsCurrent, true))
            continue;
        for (const auto& shell : data.shells)
            shell->UpdateBounds();
        data.RebuildQuadTrees();
    }
}

HalvexView* GetHalvexView()
{
    return theHalvexView;
}

GLFWwindow* GetViewWindow()
{
    return theHalvexView ? theHalvexView->Windows().OnScreen() : nullptr;
}
