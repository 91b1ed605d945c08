#pragma once

#include "sdk/scene/Animatable.h"

#include <QListWidget>

#include <vector>

namespace host {

/// The scene's nodes by name. Choosing rows selects their nodes.
class NodeListView final : public QListWidget
{
public:
    NodeListView();

    /// Shows the nodes and the selection that the scene has now.
    void Refresh();

private:
    void SelectChosenNodes();

    /// Handles, because the scene may be replaced before the next `Refresh`.
    std::vector<AnimHandle> rowNodes;
};

} // namespace host
