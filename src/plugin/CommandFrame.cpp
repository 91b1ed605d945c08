/*
 * Takes a command's objects and hold from the open view when there is one, and otherwise from the
 * selected nodes and a suspended hold. Each function looks the view up afresh.
 */
#include "plugin/KVZellInterface.h"

#include "view/HalvexView.h"

ClusterDataList KVZellInterface::CollectClusterData()
{
    if (HalvexView* view = GetHalvexView()) {
        // A command's hold would cancel the gesture's, and its change could then never be undone.
        view->EndGesture();
        return view->CollectClusterData();
    }
    commandData = CreateUVClusterDataList(GetCOREInterface13()->GetSelectedNodes(), settings.mappingChannel);
    ClusterDataList objects;
    // `commandData` keeps ownership, so these pointers die with `ReleaseClusterData` or the next
    // collection made without a view.
    for (const auto& data : commandData)
        objects.push_back(data.get());
    return objects;
}

RestoreObj& KVZellInterface::BeginHold(HoldKind kind, const INodeTab& nodes)
{
    if (HalvexView* view = GetHalvexView())
        return view->BeginHold(kind);
    return BeginSuspendedHold(MakeRecord(kind, nodes, settings.mappingChannel, std::nullopt));
}

void KVZellInterface::AcceptHold(std::string_view undoName)
{
    if (HalvexView* view = GetHalvexView())
        view->AcceptHold(undoName);
    else
        AcceptSuspendedHold(undoName);
}
