#pragma once

#include "view/HalvexView.h"

#include "sdk/core/Registration.h"
#include "sdk/scene/Interface.h"
#include "sdk/scene/NodeEvents.h"
#include "sdk/scene/Notifications.h"

/// Swaps the gizmo when the host's command mode changes below object level. Registered while it lives.
class CommandModeChangedCB final : public CommandModeChangedCallback
{
public:
    explicit CommandModeChangedCB(HalvexView& openView);

    void ModeChanged(CommandMode oldMode, CommandMode newMode) override;

private:
    HalvexView& view;
    Registration registration;
};

/// Gathers a batch of node events and applies them to the view at its end. The view registers it.
class HalvexSelectionChangedCB final : public INodeEventCallback
{
public:
    explicit HalvexSelectionChangedCB(HalvexView& openView) : view(openView) {}

private:
    void CallbackBegin() override;
    void CallbackEnd() override;
    void Added(const NodeKeyTab& /*nodes*/) override { modelChanged = true; }
    void Deleted(const NodeKeyTab& /*nodes*/) override { modelChanged = true; }
    void SelectionChanged(const NodeKeyTab& /*nodes*/) override { modelChanged = true; }
    void ModelStructured(const NodeKeyTab& /*nodes*/) override { modelChanged = true; }
    void TopologyChanged(const NodeKeyTab& /*nodes*/) override { modelChanged = true; }
    void MappingChanged(const NodeKeyTab& /*nodes*/) override { modelChanged = true; }
    void SubobjectSelectionChanged(const NodeKeyTab& nodes) override;

    void ApplyModelChanges();
    void ApplySubobjectSelectionChanges();

    HalvexView& view;
    bool modelChanged = false;
    INodeTab subObjectNodes;
};

/// Reloads the view after undo, redo, Reset, New and Open. Registered while it lives.
class HalvexNotifyCB
{
public:
    HalvexNotifyCB();

private:
    static void OnSceneUndo(void* /*self*/) { ReloadHalvexViewAfterUndo(); }
    static void OnSceneRedo(void* /*self*/) { ReloadHalvexViewAfterUndo(); }
    static void OnSystemPostReset(void* /*self*/) { ReloadHalvexView(true); }
    static void OnFilePostOpen(void* /*self*/) { ReloadHalvexView(true); }
    static void OnSystemPostNew(void* /*self*/) { ReloadHalvexView(true); }

    void Listen(NotifyCode code, NotifyProc handler);

    std::vector<Registration> registrations;
};

/// The three callbacks that keep the view in step with the host.
class HostCallbacks
{
public:
    explicit HostCallbacks(HalvexView& view) : commandMode(view), nodeEvents(view) {}

    CommandModeChangedCB commandMode;
    HalvexSelectionChangedCB nodeEvents;
    HalvexNotifyCB notifications;
};
