/*
 * Opens and closes undoable edits and controls whether node events reach the view. The nodeEvents
 * registration doubles as the state: while it is set, the callback is registered.
 */
#include "view/HalvexView.h"

#include "plugin/KVZellInterface.h"
#include "view/sync/HostCallbacks.h"

RestoreObj& HalvexView::BeginHold(HoldKind kind)
{
    INodeTab nodes;
    for (const UVClusterRenderData* node : EditableRenderData())
        nodes.push_back(node->Data().node);
    return BeginSuspendedHold(MakeRecord(kind, nodes, GetKVZellInterface()->settings.mappingChannel, mode));
}

void HalvexView::AcceptHold(std::string_view undoName)
{
    AcceptSuspendedHold(undoName);
    ResumeSelectionCallback();
}

void HalvexView::ResumeSelectionCallback()
{
    // Makes a repeated call harmless, so AcceptHold can resume without knowing the state.
    if (nodeEvents)
        return;
    const auto key = GetISceneEventManager()->RegisterCallback(&hostCallbacks->nodeEvents);
    nodeEvents = Registration([key] { GetISceneEventManager()->UnRegisterCallback(key); });
}

Registration HalvexView::PauseSelectionCallback()
{
    // Already paused, the caller gets an empty registration, so of two nested pauses only the
    // outer one resumes.
    if (!nodeEvents)
        return {};
    SuspendSelectionCallback();
    return Registration([this] { ResumeSelectionCallback(); });
}
