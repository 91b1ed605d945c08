/*
 * Holds the nodes, selection, tool and sub-object level, and answers changes to them with queued
 * node events, a redraw request or both. `DeliverEvents` later sends the queued batches and then
 * tells the mode callbacks, so listeners hear of a change after it is complete. `Replace` also
 * broadcasts its reason at once.
 */
#include "sdk/scene/Scene.h"

#include "sdk/core/BusyScope.h"
#include "sdk/scene/EditablePoly.h"
#include "sdk/scene/Hold.h"
#include "sdk/scene/NodeEvents.h"

#include <QScopedValueRollback>
#include <QWidget>

#include <unordered_set>

namespace host {
namespace {

bool HasEditablePoly(const INodeTab& nodes)
{
    return std::ranges::any_of(
        nodes, [](INode* node) { return node->GetObjectRef()->GetInterface(EPOLY_INTERFACE); });
}

void QueueForAll(ISceneEventManager::Event event, const auto& nodes)
{
    for (const auto& node : nodes)
        GetISceneEventManager()->Queue(event, *node);
}

} // namespace

INode& Scene::AddNode(std::shared_ptr<INode> node)
{
    INode& added = *nodes.emplace_back(std::move(node));
    GetISceneEventManager()->Queue(&INodeEventCallback::Added, added);
    ForceCompleteRedraw();
    return added;
}

void Scene::Replace(NodeList newNodes, NotifyCode reason)
{
    // The history and the selection are cleared while the old nodes are still in place.
    theHold.Flush();
    SelectNodes({});
    if (reason == NOTIFY_SYSTEM_POST_RESET)
        SetTool(Tool::Select);

    // Plugins point at the old nodes until they have had the notification.
    const NodeList oldNodes = std::exchange(nodes, std::move(newNodes));
    QueueForAll(&INodeEventCallback::Deleted, oldNodes);
    QueueForAll(&INodeEventCallback::Added, nodes);
    BroadcastNotification(reason);
    // Comes after the broadcast, so a flag raised by a listener there is cleared too.
    saveRequired = false;
    ForceCompleteRedraw();
}

void Scene::SelectNodes(const INodeTab& chosen)
{
    INodeTab distinct;
    std::unordered_set<const INode*> seen;
    // Drops repeats but keeps the order: A, B, A becomes A, B.
    for (INode* node : chosen)
        if (seen.insert(node).second)
            distinct.push_back(node);
    if (distinct == selection)
        return;

    // Must come before the selection is replaced, because `SetSubObjectLevel` does nothing unless
    // the current selection has an Editable Poly.
    if (!HasEditablePoly(distinct))
        SetSubObjectLevel(SubObjectLevel::Object);
    // Both the nodes that leave and those that arrive are reported; a node in both selections is
    // still listed once, as the queue merges by handle.
    QueueForAll(&INodeEventCallback::SelectionChanged, selection);
    selection = std::move(distinct);
    QueueForAll(&INodeEventCallback::SelectionChanged, selection);
    ForceCompleteRedraw();
}

void Scene::SetSubObjectLevel(SubObjectLevel newLevel)
{
    if (newLevel == level || !HasEditablePoly(selection))
        return;
    // Has to precede the assignment, since it reads the mode from the current level and tool.
    NoteModeChange();
    level = newLevel;
    QueueForAll(&INodeEventCallback::SubobjectSelectionChanged, selection);
    ForceCompleteRedraw();
}

void Scene::SetTool(Tool newTool)
{
    if (newTool == tool)
        return;
    NoteModeChange();
    tool = newTool;
    ForceCompleteRedraw();
}

CommandMode Scene::GetCommandMode() const
{
    // `ObjectSelect` is the last of the six object tools, so its value 6 is the offset: tool 1
    // gives `ObjectMove` (1) at object level and `SubObjectMove` (1 + 6 = 7) below it.
    constexpr int toolsPerLevel = static_cast<int>(CommandModeID::ObjectSelect);
    const int offset = level == SubObjectLevel::Object ? 0 : toolsPerLevel;
    return CommandMode(static_cast<CommandModeID>(static_cast<int>(tool) + offset));
}

void Scene::NoteModeChange()
{
    // Only the first change since the last delivery is noted, so several changes are reported as
    // one, from the oldest mode to the newest.
    if (!modeBeforeChange)
        modeBeforeChange = GetCommandMode();
}

void Scene::DeliverEvents()
{
    if (IsBusy())
        return;
    const BusyScope busy;
    // Emptied before delivery, so a value found afterwards means that a callback changed the mode.
    // The older mode is then put back and the report waits for the next call.
    const std::optional<CommandMode> oldMode = std::exchange(modeBeforeChange, std::nullopt);
    GetISceneEventManager()->Deliver();
    if (!oldMode)
        return;
    // A callback that changed the level has queued events which must be heard before the mode is.
    if (modeBeforeChange)
        modeBeforeChange = oldMode;
    else
        modeCallbacks.ForEach([&](auto* callback) { callback->ModeChanged(*oldMode, GetCommandMode()); });
}

void Scene::RedrawViews(TimeValue /*t*/)
{
    if (redrawHandler)
        redrawHandler();
}

// Calls the handler only when the value flips, and after storing it; setting true twice calls it
// once.
void Scene::SetSaveRequiredFlag(bool required)
{
    // A plugin may mark its work without asking for a redraw, and whoever shows unsaved work must hear of it.
    if (std::exchange(saveRequired, required) != required && saveRequiredHandler)
        saveRequiredHandler();
}

void Scene::RunRedrawCallbacks(GraphicsWindow& window)
{
    const BusyScope busy;
    // The window can be reached only while the callbacks run; the old pointer returns even if one
    // throws.
    const QScopedValueRollback<GraphicsWindow*> drawing(graphicsWindow, &window);
    redrawCallbacks.ForEach([this](RedrawViewsCallback* callback) { callback->proc(this); });
}

void Scene::FlushUndoBuffer()
{
    theHold.Flush();
}

HWND Scene::GetMAXHWnd() const
{
    return mainWindow ? mainWindow->winId() : 0;
}

int Scene::NumCallbacks() const
{
    return modeCallbacks.Count() + redrawCallbacks.Count() + GetISceneEventManager()->NumCallbacks() +
           NumNotifications();
}

Scene& GetScene()
{
    // Built on the first call; both `GetCOREInterface` functions return this same object.
    static Scene scene;
    return scene;
}

} // namespace host

Interface* GetCOREInterface()
{
    return &host::GetScene();
}

Interface13* GetCOREInterface13()
{
    return &host::GetScene();
}
