/*
 * Passes host events on to the view. Node events only set a flag or collect nodes, and the end of
 * the batch then does at most one reload or one selection update. Scene notifications go straight
 * to the reload functions.
 */
#include "view/sync/HostCallbacks.h"

#include "view/input/ViewCallbacks.h"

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
    // A key may resolve to nothing or to something that is no node; the class check is what makes
    // the cast valid.
    for (const AnimHandle key : nodes)
        if (Animatable* node = Animatable::GetAnimByHandle(key);
            node && node->SuperClassID() == BASENODE_CLASS_ID)
            subObjectNodes.push_back(static_cast<INode*>(node));
}

void HalvexSelectionChangedCB::CallbackEnd()
{
    // Runs at every exit, after the view is updated, so the early return during undo or redo
    // reattaches too. A modelChanged set in such a batch stays set until a later batch applies it.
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
    Listen(NOTIFY_SCENE_UNDO, OnSceneUndo);
    Listen(NOTIFY_SCENE_REDO, OnSceneRedo);
    Listen(NOTIFY_SYSTEM_POST_RESET, OnSystemPostReset);
    Listen(NOTIFY_FILE_POST_OPEN, OnFilePostOpen);
    Listen(NOTIFY_SYSTEM_POST_NEW, OnSystemPostNew);
}

void HalvexNotifyCB::Listen(NotifyCode code, NotifyProc handler)
{
    RegisterNotification(handler, this, code);
    // The host and the lambda both hold this, so the object must keep its address while
    // registered.
    registrations.emplace_back([=, this] { UnRegisterNotification(handler, this, code); });
}
