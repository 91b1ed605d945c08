#include "view/sync/HostCallbacks.h"

#include "view/HalvexView.h"
#include "view/input/ViewCallbacks.h"

#include "sdk/scene/Notifications.h"

namespace {

void OnSceneUndoOrRedo(void* /*parameter*/)
{
    ReloadHalvexViewAfterUndo();
}

void OnSceneReplaced(void* /*parameter*/)
{
    ReloadHalvexView(true);
}

constexpr std::pair<NotifyCode, NotifyProc> notificationHandlers[] = {
    {NOTIFY_SCENE_UNDO, OnSceneUndoOrRedo},      {NOTIFY_SCENE_REDO, OnSceneUndoOrRedo},
    {NOTIFY_SYSTEM_POST_RESET, OnSceneReplaced}, {NOTIFY_FILE_POST_OPEN, OnSceneReplaced},
    {NOTIFY_SYSTEM_POST_NEW, OnSceneReplaced},
};

} // namespace

CommandModeChangedCB::CommandModeChangedCB(HalvexView& openView)
    : view(openView),
      registration([this] { GetCOREInterface13()->UnRegisterCommandModeChangedCallback(this); })
{
    GetCOREInterface13()->RegisterCommandModeChangedCallback(this);
}

void CommandModeChangedCB::ModeChanged(CommandMode /*oldMode*/, CommandMode newMode)
{
    if (!view.Mode())
        return;
    view.SetTool(newMode.ID());
    view.Redraw();
}

void HalvexSelectionChangedCB::CallbackBegin()
{
    subObjectNodes.clear();
    DetachViewCallbacks();
}

void HalvexSelectionChangedCB::SubobjectSelectionChanged(const NodeKeyTab& nodes)
{
    for (const AnimHandle key : nodes)
        if (Animatable* node = Animatable::GetAnimByHandle(key);
            node && node->SuperClassID() == BASENODE_CLASS_ID)
            subObjectNodes.push_back(static_cast<INode*>(node));
}

void HalvexSelectionChangedCB::CallbackEnd()
{
    const Registration reattach(AttachViewCallbacks);
    if (theHold.RestoreOrRedoing())
        return;
    // A reload reads every selection anyway.
    if (modelChanged)
        ApplyModelChanges();
    else if (!subObjectNodes.empty())
        ApplySubobjectSelectionChanges();
}

void HalvexSelectionChangedCB::ApplyModelChanges()
{
    modelChanged = false;
    ReloadHalvexView(true);
}

void HalvexSelectionChangedCB::ApplySubobjectSelectionChanges()
{
    view.FollowSubObjectSelection(subObjectNodes);
    view.Redraw();
}

HalvexNotifyCB::HalvexNotifyCB()
{
    for (const auto& [code, handler] : notificationHandlers)
        RegisterNotification(handler, this, code);
}

HalvexNotifyCB::~HalvexNotifyCB()
{
    for (const auto& [code, handler] : notificationHandlers)
        UnRegisterNotification(handler, this, code);
}
