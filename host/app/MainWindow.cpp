/*
 * Puts the menus, tool bar, node list, viewport and listener around one document and the global
 * scene. Menu and tool bar commands run through a common handler that ignores them while the host
 * is busy, reports failures and asks for a refresh. Scene changes ask for one too, and a
 * single-shot timer gathers the requests into one update of the title, the check marks and the
 * panes. New, Open, Reset and closing first let the user save a changed scene.
 */
#include "app/MainWindow.h"

#include "app/ListenerPane.h"
#include "app/NodeListView.h"
#include "app/Script.h"
#include "app/Text.h"
#include "app/Viewport.h"
#include "sdk/core/BusyScope.h"
#include "sdk/desktop/QmaxWindows.h"
#include "sdk/scene/Hold.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QWindow>

#include <iostream>

namespace host {
namespace {

constexpr QSize firstSize(850, 680);

/// The bounds of the time from a request for a redraw to the redraw.
constexpr std::chrono::milliseconds shortestWait(30);
constexpr std::chrono::milliseconds longestWait(300);

template <class Value>
struct Choice
{
    Value value;
    const char* text;
    const char* key;
};

constexpr Choice<Tool> toolChoices[] = {
    {Tool::Select, "Select", "Q"},
    {Tool::Move, "Move", "W"},
    {Tool::Rotate, "Rotate", "E"},
    {Tool::Scale, "Scale", "R"},
};

constexpr Choice<SubObjectLevel> levelChoices[] = {
    {SubObjectLevel::Object, "Object", ""},    {SubObjectLevel::Vertex, "Vertex", "1"},
    {SubObjectLevel::Edge, "Edge", "2"},       {SubObjectLevel::Border, "Border", "3"},
    {SubObjectLevel::Polygon, "Polygon", "4"}, {SubObjectLevel::Element, "Element", "5"},
};

// Compares with the number that AddToolBar stored in each action. Setting a check mark from code
// does not emit `triggered`, so this never sends the value back to the scene.
template <class Value>
void Check(QActionGroup& group, Value current)
{
    for (QAction* action : group.actions())
        action->setChecked(action->data() == static_cast<int>(current));
}

/// Empty when the user cancels.
std::string AskForSceneFile(QWidget* parent, QFileDialog::AcceptMode mode, const std::string& current)
{
    // The dialog runs an event loop of its own, in which timers and shortcuts still arrive. The
    // busy mark makes this window's handlers hold back until it closes.
    const BusyScope busy;
    const bool saving = mode == QFileDialog::AcceptSave;
    QFileDialog dialog(parent, saving ? "Save As" : "Open", QString::fromStdString(current),
                       "Wavefront OBJ (*.obj);;All files (*)");
    dialog.setAcceptMode(mode);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(saving ? "obj" : "");
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0).toStdString() : "";
}

void ShowEntry(QAction& action, const QString& verb, const std::string& entryName)
{
    // Without an entry the text would end in the space after the verb, hence the trimming.
    action.setText((verb + ' ' + QString::fromStdString(entryName)).trimmed());
    action.setEnabled(!entryName.empty());
}

} // namespace

MainWindow::MainWindow(Document& sceneDocument)
    : document(sceneDocument),
      nodeList(new NodeListView),
      viewport(new Viewport),
      listener(new ListenerPane([this](const std::string& line) { RunTypedLine(line); })),
      levels(new QActionGroup(this)),
      tools(new QActionGroup(this))
{
    AddFileMenu();
    AddEditMenu();
    AddToolBar();
    AddPanes();
    setContextMenuPolicy(Qt::NoContextMenu);
    resize(firstSize);
    // At the right edge, which leaves a plugin's window room beside it.
    move(screen()->availableGeometry().topRight() - QPoint(firstSize.width(), 0));

    refreshTimer.setSingleShot(true);
    connect(&refreshTimer, &QTimer::timeout, this, [this] { Refresh(); });
    // These handlers hold a plain pointer to the window, so whatever is added here must also be
    // taken back in the destructor.
    GetScene().SetRedrawHandler([this] { RequestRefresh(); });
    GetScene().SetSaveRequiredHandler([this] { RequestRefresh(); });
    sceneChangesKey = GetISceneEventManager()->RegisterCallback(&sceneChanges);
    connect(qApp, &QApplication::focusWindowChanged, this, [this] { LendShortcuts(); });
}

MainWindow::~MainWindow()
{
    GetScene().SetRedrawHandler(nullptr);
    GetScene().SetSaveRequiredHandler(nullptr);
    GetISceneEventManager()->UnRegisterCallback(sceneChangesKey);
}

void MainWindow::ReportError(const std::string& message)
{
    std::cerr << message << std::endl;
    listener->ShowError(message);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // While the host is busy the close is refused without a question. An accepted close ends the
    // application even if a plugin's window is still open.
    event->setAccepted(!IsBusy() && MayDropScene());
    if (event->isAccepted())
        QCoreApplication::quit();
}

void MainWindow::showEvent(QShowEvent* /*event*/)
{
    // Requests are dropped while the window is hidden, so it has to catch up when it appears.
    Refresh();
}

void MainWindow::AddFileMenu()
{
    QMenu* menu = menuBar()->addMenu("&File");
    const auto add = [&](const QString& text, const char* key, std::function<void()> command) {
        menu->addAction(NewAction(text, QKeySequence(key), Qt::WindowShortcut, std::move(command)));
    };
    // For commands that drop the scene at once. Open asks by itself, ahead of its file dialog, and
    // Quit asks through `closeEvent`.
    const auto afterAsking = [this](const std::function<void()>& drop) {
        return [this, drop] {
            if (MayDropScene())
                drop();
        };
    };
    add("&New", "Ctrl+N", afterAsking([this] { document.New(); }));
    add("&Open...", "Ctrl+O", [this] { AskAndOpen(); });
    add("&Save As...", "Ctrl+S", [this] { AskAndSave(); });
    add("&Reset", "", afterAsking([this] { document.Reset(); }));
    menu->addSeparator();
    add("&Quit", "Ctrl+Q", [this] { close(); });
}

void MainWindow::AddEditMenu()
{
    QAction* undo = NewAction("&Undo", QKeySequence("Ctrl+Z"), Qt::ApplicationShortcut, Undo);
    QAction* redo = NewAction("&Redo", QKeySequence("Ctrl+Y"), Qt::ApplicationShortcut, Redo);
    QMenu* menu = menuBar()->addMenu("&Edit");
    menu->addActions({undo, redo});

    connect(menu, &QMenu::aboutToShow, this, [undo, redo] {
        ShowEntry(*undo, "&Undo", theHold.NextUndoName());
        ShowEntry(*redo, "&Redo", theHold.NextRedoName());
    });
    // The history changes without notice, so the keys stay live while the menu is shut.
    connect(menu, &QMenu::aboutToHide, this, [undo, redo] {
        undo->setEnabled(true);
        redo->setEnabled(true);
    });
}

void MainWindow::AddToolBar()
{
    QToolBar* bar = addToolBar("Tools");
    bar->setMovable(false);
    // `choose` is a member function of the scene. It is captured by copy together with the value,
    // since both must outlive this loop: pressing 2 later calls `SetSubObjectLevel` with `Edge`.
    const auto addChoices = [&](QActionGroup* group, const auto& choices, auto choose) {
        for (const auto& choice : choices) {
            QAction* action = NewAction(choice.text, QKeySequence(choice.key), Qt::ApplicationShortcut,
                                        [choose, value = choice.value] { (GetScene().*choose)(value); });
            action->setData(static_cast<int>(choice.value));
            action->setCheckable(true);
            if (*choice.key)
                action->setToolTip(QString("%1 (%2)").arg(choice.text, choice.key));
            bar->addAction(group->addAction(action));
        }
    };
    addChoices(tools, toolChoices, &Scene::SetTool);
    bar->addSeparator();
    addChoices(levels, levelChoices, &Scene::SetSubObjectLevel);
}

void MainWindow::AddPanes()
{
    auto* upper = new QSplitter(Qt::Horizontal);
    upper->addWidget(nodeList);
    upper->addWidget(viewport);
    // Extra width goes to the viewport, and the node list keeps its own.
    upper->setStretchFactor(1, 1);
    upper->setSizes({170, 790});

    auto* panes = new QSplitter(Qt::Vertical);
    panes->addWidget(upper);
    panes->addWidget(listener);
    panes->setStretchFactor(0, 1);
    panes->setSizes({480, 140});
    setCentralWidget(panes);
    viewport->setFocus();
}

QAction* MainWindow::NewAction(const QString& text, const QKeySequence& key, Qt::ShortcutContext context,
                               std::function<void()> command)
{
    auto* action = new QAction(text, this);
    action->setShortcut(key);
    action->setShortcutContext(context);
    // Adding it to the window as well lets its key work without a menu, and lets `LendShortcuts`
    // find it among the window's actions.
    addAction(action);
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
        if (const auto failure = IsBusy() ? std::nullopt : FailureOf(command))
            ReportError(*failure);
        // Needed even if the command was ignored or failed: the click has already moved the check
        // mark of a tool or level, and the refresh sets it back to what the scene says.
        RequestRefresh();
    });
    return action;
}

// The keys of a hidden window's actions do not fire, so the active plugin window gets those meant
// for the whole application. This may run at each change of focus, as adding an action again does
// not double it.
void MainWindow::LendShortcuts()
{
    auto* pluginWindow = dynamic_cast<MaxSDK::QmaxMainWindow*>(QApplication::activeWindow());
    if (!pluginWindow || isVisible())
        return;
    for (QAction* action : actions())
        if (action->shortcutContext() == Qt::ApplicationShortcut)
            pluginWindow->addAction(action);
}

void MainWindow::RunTypedLine(const std::string& line)
{
    // Counts failed lines too, so an error's number is the line's place among all those typed.
    const int number = ++linesTyped;
    if (const auto failure = FailureOf([&] { RunStatement(line, document); }))
        ReportError(Located("listener", number, *failure));
}

void MainWindow::AskAndOpen()
{
    if (!MayDropScene())
        return;
    // An error from opening is not caught here; it passes up to the handler in `NewAction`, which
    // reports it.
    if (const std::string file = AskForSceneFile(this, QFileDialog::AcceptOpen, document.Path());
        !file.empty())
        document.Open(file);
}

// True only once the file is written. Cancelling and failing both give false, which makes
// `MayDropScene` keep the scene.
bool MainWindow::AskAndSave()
{
    const std::string file = AskForSceneFile(this, QFileDialog::AcceptSave, document.Path());
    if (file.empty())
        return false;
    const auto failure = FailureOf([&] { document.Save(file); });
    if (failure) {
        // A line in the listener is too easily missed when work is at stake.
        ReportError(*failure);
        const BusyScope busy;
        QMessageBox::warning(this, "Not saved", QString::fromStdString(*failure));
    }
    return !failure;
}

bool MainWindow::MayDropScene()
{
    if (!GetScene().IsSaveRequired())
        return true;
    // The lambda ends the busy mark with the question, before any saving starts.
    const auto answer = [this] {
        const BusyScope busy;
        return QMessageBox::question(this, "Unsaved changes", "The scene has been changed. Save it first?",
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    }();
    // Cancel gives false, and so does a save that was itself cancelled or failed.
    return answer == QMessageBox::Save ? AskAndSave() : answer == QMessageBox::Discard;
}

// A running timer is left alone, so a steady stream of requests cannot put the refresh off. Ten
// times the last paint is kept within the bounds: 1 ms gives 30 ms, 12 ms gives 120 ms, and 50 ms
// gives 300 ms.
void MainWindow::RequestRefresh()
{
    // The wait grows with the cost of painting, so that the viewport takes little of a drag's time.
    if (isVisible() && !refreshTimer.isActive())
        refreshTimer.start(std::clamp(10 * viewport->LastPaintTime(), shortestWait, longestWait));
}

void MainWindow::Refresh()
{
    // The timer has already fired, so it must be started again or the request would be lost; it
    // keeps trying until the host is free.
    if (IsBusy())
        return refreshTimer.start(longestWait);
    const QString file = QFileInfo(QString::fromStdString(document.Path())).fileName();
    // Qt replaces the `[*]` with an asterisk while the window is marked as modified, and with
    // nothing otherwise.
    setWindowTitle((file.isEmpty() ? "Untitled" : file) + "[*] - Halvex Host");
    setWindowModified(GetScene().IsSaveRequired());
    Check(*tools, GetScene().GetTool());
    Check(*levels, GetScene().GetSubObjectLevel());
    nodeList->Refresh();
    viewport->update();
}

} // namespace host
