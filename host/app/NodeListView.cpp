#include "app/NodeListView.h"

#include "sdk/core/BusyScope.h"
#include "sdk/scene/Scene.h"

#include <unordered_set>

namespace host {
namespace {

std::vector<AnimHandle> SceneHandles()
{
    std::vector<AnimHandle> handles;
    for (const auto& node : GetScene().Nodes())
        handles.push_back(node->GetHandle());
    return handles;
}

} // namespace

NodeListView::NodeListView()
{
    setSelectionMode(ExtendedSelection);
    // Rows of their own sizes, so that the list scrolls sideways to any name too long for it. Rows of one
    // size would all take the last row's, and cut every other name at the list's edge.
    setUniformItemSizes(false);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { SelectChosenNodes(); });
}

void NodeListView::Refresh()
{
    const QSignalBlocker blocker(this);
    const NodeList& nodes = GetScene().Nodes();
    if (auto handles = SceneHandles(); handles != rowNodes) {
        rowNodes = std::move(handles);
        clear();
        for (const auto& node : nodes)
            addItem(QString::fromStdString(node->GetName()));
    }

    const INodeTab selection = GetScene().GetSelectedNodes();
    const std::unordered_set<const INode*> selected(selection.begin(), selection.end());
    const auto isSelected = [&](int row) { return row < count() && selected.contains(nodes[row].get()); };
    QItemSelection runs;
    for (int row = 0; row < count(); ++row) {
        const int first = row;
        while (isSelected(row))
            ++row;
        if (row > first)
            runs.select(model()->index(first, 0), model()->index(row - 1, 0));
    }
    if (runs != selectionModel()->selection())
        selectionModel()->select(runs, QItemSelectionModel::ClearAndSelect);
}

void NodeListView::SelectChosenNodes()
{
    if (IsBusy() || SceneHandles() != rowNodes)
        return GetScene().ForceCompleteRedraw();
    INodeTab chosen;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        chosen.push_back(GetScene().Nodes()[index.row()].get());
    GetScene().SelectNodes(chosen);
}

} // namespace host
