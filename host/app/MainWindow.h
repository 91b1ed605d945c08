#pragma once

#include "app/Document.h"
#include "sdk/scene/NodeEvents.h"

#include <QMainWindow>
#include <QTimer>

class QActionGroup;

namespace host {

class ListenerPane;
class NodeListView;
class Viewport;

/// The host's own window: menus, levels and tools, the node list, the viewport and the listener. It serves
/// the scene's redraw requests, many at a time. Closing it ends the event loop.
class MainWindow final : public QMainWindow
{
public:
    explicit MainWindow(Document& sceneDocument);
    ~MainWindow() override;

    /// Writes `message` to standard error and shows it in the listener.
    void ReportError(const std::string& message);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AddFileMenu();
    void AddEditMenu();
    void AddToolBar();
    void AddPanes();
    /// The action does nothing while the host is busy, and reports what `command` throws.
    QAction* NewAction(const QString& text, const QKeySequence& key, Qt::ShortcutContext context,
                       std::function<void()> command);
    /// Qt ignores the shortcuts of a hidden window, so in a batch the active plugin window gets them too.
    void LendShortcuts();

    void RunTypedLine(const std::string& line);
    void AskAndOpen();
    /// Returns whether the scene was saved.
    bool AskAndSave();
    /// Offers to save unsaved work, and returns whether the scene may be dropped.
    bool MayDropScene();

    void RequestRefresh();
    void Refresh();

    /// Asks for a refresh at each batch of node events: a plugin may change what a node shows, its selection
    /// among others, and say so only through its object's notification.
    class SceneChanges final : public INodeEventCallback
    {
    public:
        explicit SceneChanges(MainWindow& owner) : window(owner) {}
        void CallbackEnd() override { window.RequestRefresh(); }

    private:
        MainWindow& window;
    };

    Document& document;
    NodeListView* nodeList;
    Viewport* viewport;
    ListenerPane* listener;
    QActionGroup* levels;
    QActionGroup* tools;
    QTimer refreshTimer;
    SceneChanges sceneChanges{*this};
    ISceneEventManager::CallbackKey sceneChangesKey;
    int linesTyped = 0;
};

} // namespace host
