#pragma once

#include "sdk/scene/CallbackList.h"
#include "sdk/scene/Interface.h"
#include "sdk/scene/Notifications.h"

#include <functional>
#include <optional>
#include <utility>

namespace host {

/// The tools that the user can choose, numbered as their command modes at object level.
enum class Tool
{
    Move = 1,
    Rotate = 2,
    Scale = 3,
    Select = 6,
};

using NodeList = std::vector<std::shared_ptr<INode>>;

/// The open scene: the core interface, and the calls with which the application changes what plugins see.
class Scene final : public Interface
{
public:
    const NodeList& Nodes() const { return nodes; }
    /// Appends an unselected node.
    INode& AddNode(std::shared_ptr<INode> node);
    /// Swaps in `newNodes`, none selected, clears the history and sends `reason`: after New, Reset or Open.
    /// A reset also returns to the select tool.
    void Replace(NodeList newNodes, NotifyCode reason);
    /// Makes `chosen` the selection. Without an Editable Poly among them the level returns to the object.
    void SelectNodes(const INodeTab& chosen);

    Tool GetTool() const { return tool; }
    void SetTool(Tool newTool);
    bool IsSaveRequired() const { return saveRequired; }

    /// Delivers the queued node events and then a change of command mode, unless the host is busy.
    void DeliverEvents();

    /// `handler` is called at each request for a redraw and each change of nodes, selection, level or tool.
    /// It must be cheap, and only arrange for the work to be done later.
    /// Gives the handler that it replaces.
    std::function<void()> SetRedrawHandler(std::function<void()> handler)
    {
        return std::exchange(redrawHandler, std::move(handler));
    }
    /// `handler` is called each time the scene comes to hold unsaved work and each time it stops, however it
    /// was marked. It must be as cheap as the redraw handler. Gives the handler that it replaces.
    std::function<void()> SetSaveRequiredHandler(std::function<void()> handler)
    {
        return std::exchange(saveRequiredHandler, std::move(handler));
    }
    /// Lets the registered callbacks draw into `window`.
    void RunRedrawCallbacks(GraphicsWindow& window);
    void SetMainWindow(QWidget* window) { mainWindow = window; }

    /// How many callbacks of any kind plugins have registered.
    int NumCallbacks() const;

    INodeTab GetSelectedNodes() const override { return selection; }
    SubObjectLevel GetSubObjectLevel() const override { return level; }
    void SetSubObjectLevel(SubObjectLevel newLevel) override;
    CommandMode GetCommandMode() const override;
    void RegisterCommandModeChangedCallback(CommandModeChangedCallback* callback) override
    {
        modeCallbacks.Add(callback);
    }
    void UnRegisterCommandModeChangedCallback(CommandModeChangedCallback* callback) override
    {
        modeCallbacks.Remove(callback);
    }
    void RedrawViews(TimeValue t) override;
    void RegisterRedrawViewsCallback(RedrawViewsCallback* callback) override
    {
        redrawCallbacks.Add(callback);
    }
    void UnRegisterRedrawViewsCallback(RedrawViewsCallback* callback) override
    {
        redrawCallbacks.Remove(callback);
    }
    GraphicsWindow* GetActiveGraphicsWindow() const override { return graphicsWindow; }
    void FlushUndoBuffer() override;
    void SetSaveRequiredFlag(bool required) override;
    QWidget* GetQmaxMainWindow() const override { return mainWindow; }
    HWND GetMAXHWnd() const override;

private:
    void NoteModeChange();

    NodeList nodes;
    INodeTab selection;
    SubObjectLevel level = SubObjectLevel::Object;
    Tool tool = Tool::Select;
    /// The mode that the callbacks last heard of, while a change waits to be reported.
    std::optional<CommandMode> modeBeforeChange;
    bool saveRequired = false;

    CallbackList<CommandModeChangedCallback*> modeCallbacks;
    CallbackList<RedrawViewsCallback*> redrawCallbacks;
    std::function<void()> redrawHandler;
    std::function<void()> saveRequiredHandler;
    GraphicsWindow* graphicsWindow = nullptr;
    QWidget* mainWindow = nullptr;
};

Scene& GetScene();

} // namespace host
