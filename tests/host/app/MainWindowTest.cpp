#include "MainWindowFixture.h"

#include "support/HostProcess.h"
#include "support/Pixels.h"
#include "support/RealInput.h"
#include "support/ScriptLines.h"
#include "support/ViewHand.h"
#include "support/ViewTest.h"

#include "app/ListenerPane.h"
#include "app/ObjFile.h"
#include "app/Script.h"
#include "app/Viewport.h"
#include "sdk/core/BusyScope.h"
#include "sdk/core/Listener.h"
#include "sdk/core/Registration.h"
#include "sdk/desktop/QmaxWindows.h"
#include "sdk/scene/EditablePoly.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <filesystem>
#include <functional>

using namespace host;
using namespace testing;
namespace fs = std::filesystem;

namespace {

/// Counts the menus that come up while it lives, and closes each, whether it runs a loop of its own or not.
class MenuWatch final : public QObject
{
public:
    MenuWatch() { qApp->installEventFilter(this); }

    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched)) {
            ++shown;
            QMetaObject::invokeMethod(watched, "close", Qt::QueuedConnection);
        }
        return false;
    }
};

class MainWindowTest : public MainWindowFixture
{
protected:
    QAction& Action(const QString& text) const
    {
        for (QAction* action : window.actions())
            if (action->text().remove('&').startsWith(text))
                return *action;
        throw std::invalid_argument(text.toStdString());
    }

    /// Triggers `action`, and answers each modal dialog that comes up with the next of `answers`.
    static void TriggerAndAnswer(QAction& action, std::vector<DialogAnswers::Answer> answers)
    {
        const DialogAnswers answering(std::move(answers));
        action.trigger();
    }
};

TEST_F(MainWindowTest, OpensAtTheRightEdgeOfTheScreenAndGivesTheViewportTheRoom)
{
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_NEAR(window.frameGeometry().right(), screen.right(), 1);
    EXPECT_EQ(window.frameGeometry().top(), screen.top());
    EXPECT_LT(Find<QListWidget>().width() * 3, Find<Viewport>().width());
    EXPECT_LT(Find<ListenerPane>().height() * 3, Find<Viewport>().height());
    // The listener runs from edge to edge under the list and the viewport, its line close under its log.
    const auto bounds = [&](const QWidget& widget) {
        return QRect(widget.mapTo(&window, QPoint()), widget.size());
    };
    const QRect log = bounds(Find<QPlainTextEdit>()), line = bounds(Find<QLineEdit>());
    for (const QRect& part : {log, line}) {
        EXPECT_EQ(part.left(), bounds(Find<QListWidget>()).left());
        EXPECT_EQ(part.right(), bounds(Find<Viewport>()).right());
    }
    EXPECT_LE(line.top() - log.bottom(), 3);

    // Widened or heightened, it gives the room to the viewport alone.
    const QSize list = Find<QListWidget>().size(), listenerPane = Find<QPlainTextEdit>().size();
    const QSize viewport = Find<Viewport>().size();
    window.resize(window.size() + QSize(300, 200));
    ASSERT_TRUE(WaitUntil([&] { return Find<Viewport>().size() != viewport; }));
    EXPECT_EQ(Find<Viewport>().size(), viewport + QSize(300, 200));
    EXPECT_EQ(Find<QListWidget>().width(), list.width());
    EXPECT_EQ(Find<QPlainTextEdit>().height(), listenerPane.height());

    // Made small, it keeps a viewport that still shows something.
    window.resize(100, 100);
    ASSERT_TRUE(WaitUntil([&] { return Find<Viewport>().size() != viewport + QSize(300, 200); }));
    EXPECT_GE(Find<Viewport>().width(), 160);
    EXPECT_GE(Find<Viewport>().height(), 120);
}

TEST_F(MainWindowTest, SaveAsAndOpenAskForTheFileAndAFailedSaveSaysSo)
{
    const ScratchFolder folder;
    const std::string saved = folder.Path("saved.obj");
    scene.SetSaveRequiredFlag(true);
    TriggerAndAnswer(Action("Save As"), {ChooseFile("")});
    EXPECT_TRUE(scene.IsSaveRequired());
    // The title names the file and marks unsaved work.
    EXPECT_TRUE(WaitUntil([&] { return window.isWindowModified(); }));
    EXPECT_EQ(window.windowTitle(), "Untitled[*] - Halvex Host");

    // A name without a kind of file gets ".obj".
    TriggerAndAnswer(Action("Save As"), {ChooseFile(folder.Path("saved"))});
    EXPECT_FALSE(scene.IsSaveRequired());
    EXPECT_EQ(document.Path(), saved);
    EXPECT_TRUE(WaitUntil([&] { return !window.isWindowModified(); }));
    EXPECT_EQ(window.windowTitle(), "saved.obj[*] - Halvex Host");
    EXPECT_THAT(folder.Read("saved.obj"), StartsWith("o grid\n"));
    // A file that is there is replaced only when the user says so; a No leaves the dialog open.
    const std::string first = folder.Read("saved.obj");
    MapOf(grid).v[0].x = 0.25f;
    scene.SetSaveRequiredFlag(true);
    TriggerAndAnswer(Action("Save As"), {ChooseFile(saved), PressButton(QMessageBox::No), ChooseFile("")});
    EXPECT_EQ(folder.Read("saved.obj"), first);
    EXPECT_TRUE(scene.IsSaveRequired());
    TriggerAndAnswer(Action("Save As"), {ChooseFile(saved), PressButton(QMessageBox::Yes)});
    EXPECT_THAT(folder.Read("saved.obj"), AllOf(StartsWith("o grid\n"), Ne(first)));
    EXPECT_FALSE(scene.IsSaveRequired());

    // A number that would not read back stops the save.
    MapOf(grid).v[0].x = INFINITY;
    scene.SetSaveRequiredFlag(true);
    std::string warning;
    TriggerAndAnswer(Action("Save As"), {ChooseFile(folder.Path("other.obj")), ReadAndClose(warning)});
    EXPECT_EQ(warning, "Not saved: the scene has a number that is not finite");
    EXPECT_THAT(Find<QPlainTextEdit>().toPlainText().toStdString(),
                HasSubstr("the scene has a number that is not finite"));
    EXPECT_TRUE(scene.IsSaveRequired());
    EXPECT_FALSE(fs::exists(folder.Path("other.obj")));

    scene.SetSaveRequiredFlag(false);
    AddPoly(Box(), "box");
    // A name of no file is refused with a word of why, and the dialog stays until it is cancelled.
    std::string refusal;
    TriggerAndAnswer(Action("Open"),
                     {ChooseFile(folder.Path("missing.obj")), ReadAndClose(refusal), ChooseFile("")});
    EXPECT_THAT(refusal, HasSubstr("File not found"));
    EXPECT_THAT(scene.Nodes(), SizeIs(2));
    TriggerAndAnswer(Action("Open"), {ChooseFile(saved)});
    ASSERT_THAT(scene.Nodes(), SizeIs(1));
    EXPECT_EQ(scene.Nodes()[0]->GetName(), "grid");
    // A scene just opened holds no unsaved work.
    EXPECT_FALSE(scene.IsSaveRequired());
}

TEST_F(MainWindowTest, ALineTypedInTheListenerThatFailsSaysWhyThere)
{
    QTest::keyClicks(&Find<QLineEdit>(), "explode\r");
    EXPECT_THAT(Find<QPlainTextEdit>().toPlainText().toStdString(),
                HasSubstr("listener:1: unknown statement \"explode\""));
    EXPECT_EQ(Find<QLineEdit>().text(), "") << "ready for the next line";
    EXPECT_EQ(Find<QLineEdit>().placeholderText(), "Type a statement, such as KVZellInterface.OpenHalvex()");
    // The hint is written faintly.
    EXPECT_EQ(LightestPixel(Find<QLineEdit>().grab().toImage()).name().toStdString(), "#8c8c8c");
}

TEST_F(MainWindowTest, TheListenerShowsItsTextInTheOrderPrintedAndNoneCanTypeOverIt)
{
    ListenerPrintf("first\n");
    ListenerPrintf("second\n");
    QTest::keyClicks(&Find<QLineEdit>(), "explode\r");
    // What is shown cannot be typed over.
    QTest::keyClicks(&Find<QPlainTextEdit>(), "typed");
    EXPECT_EQ(Find<QPlainTextEdit>().toPlainText().toStdString(),
              "first\nsecond\n> explode\nlistener:1: unknown statement \"explode\"\n");
    // A text too long to read is cut short, and says so.
    ListenerPrintf("%s", std::string(4000, 'a').c_str());
    ListenerPrintf("%s\n", std::string(4001, 'b').c_str());
    EXPECT_THAT(Find<QPlainTextEdit>().toPlainText().toStdString(),
                EndsWith(std::string(4000, 'a') + std::string(4000, 'b') + " ...\n"));
    // The log follows its newest line, and keeps the last two thousand.
    for (int line = 0; line < 2100; ++line)
        ListenerPrintf("line %d\n", line);
    const QScrollBar& scrollBar = *Find<QPlainTextEdit>().verticalScrollBar();
    EXPECT_GT(scrollBar.maximum(), 0);
    EXPECT_EQ(scrollBar.value(), scrollBar.maximum());
    EXPECT_THAT(Find<QPlainTextEdit>().toPlainText().toStdString(), StartsWith("line 101\nline 102\n"));
    // What is typed is in the log's fixed-pitch font, so that a statement reads the same in both: ten i take
    // as much of the line as ten W.
    auto& line = Find<QLineEdit>();
    const auto inkWidth = [&](const QString& text) {
        line.setText(text);
        const QImage picture = line.grab().toImage();
        int left = picture.width(), right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y).lightness() > 150) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    const int narrow = inkWidth(QString(10, 'i')), wide = inkWidth(QString(10, 'W'));
    EXPECT_GT(wide, 40);
    EXPECT_NEAR(narrow, wide, wide / 10) << "i and W differ in width";
    EXPECT_EQ(line.font(), Find<QPlainTextEdit>().font());
}

using ListenerPaneTest = DesktopTest;

TEST_F(ListenerPaneTest, AMainWindowIsUpToDateTheMomentItShows)
{
    Document document;
    MainWindow window(document);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Untitled[*] - Halvex Host");
}

TEST_F(ListenerPaneTest, AMainWindowThatHasGoneIsNotAskedToRedraw)
{
    const int callbacks = GetScene().NumCallbacks();
    {
        Document document;
        const auto window = std::make_unique<MainWindow>(document);
        window->show();
    }
    // The scene had no handler before the window, and keeps none that would call the window.
    EXPECT_FALSE(GetScene().SetRedrawHandler(nullptr));
    EXPECT_FALSE(GetScene().SetSaveRequiredHandler(nullptr)) << "the handler of unsaved work";
    EXPECT_EQ(GetScene().NumCallbacks(), callbacks) << "the window's node events are still queued";
}

TEST_F(ListenerPaneTest, TextPrintedAfterThePaneHasGoneGoesToStandardOutputAlone)
{
    std::make_unique<ListenerPane>([](const std::string& /*line*/) {}).reset();
    testing::internal::CaptureStdout();
    ListenerPrintf("after\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "after\n");
}

TEST_F(MainWindowTest, TheKeyboardStartsInTheViewportAndComesBackToItAtAClick)
{
    window.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &window; }));
    // Not in the list of nodes, where the arrow keys would choose another node, nor in the listener's line.
    EXPECT_EQ(QApplication::focusWidget(), &Find<Viewport>());
    RealInput input;
    input.Type("2");
    input.Type("w");
    EXPECT_EQ(scene.GetSubObjectLevel(), SubObjectLevel::Edge);
    EXPECT_EQ(scene.GetTool(), Tool::Move);
    EXPECT_EQ(Find<QLineEdit>().text(), "");

    const auto clickIn = [&](QWidget& widget) {
        input.MoveTo(window.winId(), widget.mapTo(&window, widget.rect().center()));
        input.Click();
    };
    clickIn(Find<QLineEdit>());
    input.Type("3");
    EXPECT_EQ(Find<QLineEdit>().text(), "3");
    // Straight from the listener's line, as the keyboard goes nowhere else between.
    clickIn(Find<Viewport>());
    input.Type("4");
    EXPECT_EQ(scene.GetSubObjectLevel(), SubObjectLevel::Polygon);
    EXPECT_EQ(Find<QLineEdit>().text(), "3");

    // Tab passes the log by, which is only read.
    clickIn(Find<QLineEdit>());
    for (int tab = 0; tab < 5; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), &Find<QPlainTextEdit>());
    }
    clickIn(Find<Viewport>());
    input.Type("1");
    EXPECT_EQ(scene.GetSubObjectLevel(), SubObjectLevel::Vertex);
    EXPECT_EQ(Find<QLineEdit>().text(), "3");
}

TEST_F(MainWindowTest, ControlsFollowTheSceneAndTheSceneThem)
{
    INode& box = AddPoly(Box(), "box");
    auto& list = Find<QListWidget>();
    ASSERT_TRUE(WaitUntil([&] { return list.selectedItems().size() == 2; }));
    list.setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    EXPECT_THAT(scene.GetSelectedNodes(), ElementsAre(&box));
    // A click with Ctrl held adds a node.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list.visualItemRect(list.item(0)).center());
    EXPECT_THAT(scene.GetSelectedNodes(), UnorderedElementsAre(&box, scene.Nodes()[0].get()));
    scene.SelectNodes({scene.Nodes()[0].get()});
    EXPECT_TRUE(WaitUntil([&] { return list.selectedItems() == QList{list.item(0)}; }));

    // A row chosen before the list has caught up with new nodes picks none of them.
    const NodeList before = scene.Nodes();
    scene.Replace({std::make_shared<INode>("a", std::make_unique<EditablePoly>(Box().Build())),
                   std::make_shared<INode>("b", std::make_unique<EditablePoly>(Box().Build()))},
                  NOTIFY_FILE_POST_OPEN);
    list.setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    EXPECT_THAT(scene.GetSelectedNodes(), IsEmpty());
    EXPECT_TRUE(WaitUntil([&] { return list.count() == 2 && list.item(0)->text() == "a"; }));
    scene.SelectNodes({scene.Nodes()[1].get()}); // the last, in a list without room to spare
    EXPECT_TRUE(WaitUntil([&] { return list.selectedItems() == QList{list.item(1)}; }));
    scene.Replace(before, NOTIFY_FILE_POST_OPEN);
    scene.SelectNodes({&box});

    Action("Edge").trigger();
    {
        const BusyScope busy;
        Action("Vertex").trigger();
    }
    EXPECT_EQ(scene.GetSubObjectLevel(), SubObjectLevel::Edge);

    // The second line finds no redraw under way, and asks for its own.
    for (const QString tool : {"Move", "Scale"}) {
        QTest::keyClicks(&Find<QLineEdit>(), "mode " + tool.toLower() + "\r");
        EXPECT_TRUE(WaitUntil([&] { return Action(tool).isChecked() && Action("Edge").isChecked(); }));
    }
    EXPECT_THAT(Find<QPlainTextEdit>().toPlainText().toStdString(), HasSubstr("> mode scale"));
}

TEST_F(MainWindowTest, TheMenusAndTheFixedToolBarHoldTheirCommandsInGroups)
{
    const auto shown = [](const QWidget& holder, auto nameOf) {
        QStringList names;
        for (const QAction* action : holder.actions())
            names << (action->isSeparator() ? "|" : nameOf(*action));
        return names;
    };
    const auto text = [](const QAction& action) { return action.text(); };
    const QList<QMenu*> menus = window.findChildren<QMenu*>();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(shown(*menus[0], text),
              QStringList({"&New", "&Open...", "&Save As...", "&Reset", "|", "&Quit"}));
    EXPECT_EQ(shown(*menus[1], text), QStringList({"&Undo", "&Redo"}));

    EXPECT_FALSE(Find<QToolBar>().isMovable());
    // A right click offers no menu, through which the toolbar could be hidden.
    const MenuWatch popups;
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5));
    QApplication::sendEvent(&Find<QToolBar>(), &rightClick);
    EXPECT_EQ(popups.shown, 0);
    EXPECT_EQ(shown(Find<QToolBar>(), [](const QAction& action) { return action.toolTip(); }),
              QStringList({"Select (Q)", "Move (W)", "Rotate (E)", "Scale (R)", "|", "Object", "Vertex (1)",
                           "Edge (2)", "Border (3)", "Polygon (4)", "Element (5)"}));
}

TEST_F(MainWindowTest, UndoShowsItsEntryAndStaysLiveWhileTheMenuIsShut)
{
    struct Record : RestoreObj
    {
        void Restore(bool /*isUndo*/) override {}
        void Redo() override {}
    };
    // Shown with nothing to undo, and shut, the menu leaves the keys live for what comes later.
    QMenu& edit = *window.findChildren<QMenu*>().back();
    edit.popup({});
    EXPECT_FALSE(Action("Undo").isEnabled());
    edit.hide();
    EXPECT_TRUE(Action("Undo").isEnabled());

    theHold.Begin();
    theHold.Put(std::make_unique<Record>());
    theHold.Accept("Flatten UV");
    edit.popup({});
    EXPECT_EQ(Action("Undo").text(), "&Undo Flatten UV");
    EXPECT_FALSE(Action("Redo").isEnabled());
    // What cannot run now is written faintly.
    const auto brightest = [&](const QString& text) {
        return LightestPixel(edit.grab(edit.actionGeometry(&Action(text))).toImage()).lightness();
    };
    EXPECT_LT(brightest("Redo"), brightest("Undo"));
    edit.hide();

    Action("Undo").trigger();
    EXPECT_EQ(theHold.NextRedoName(), "Flatten UV");
    EXPECT_TRUE(Action("Redo").isEnabled());

    // A command that fails says why in the listener.
    struct Damaged : Record
    {
        void Redo() override { throw std::runtime_error("the record is damaged"); }
    };
    theHold.Begin();
    theHold.Put(std::make_unique<Damaged>());
    theHold.Accept("Pack");
    Action("Undo").trigger();
    Action("Redo").trigger();
    EXPECT_THAT(Find<QPlainTextEdit>().toPlainText().toStdString(),
                HasSubstr("the command failed: the record is damaged"));
}

TEST_F(MainWindowTest, LevelAndToolKeysWorkInAPluginWindowAlsoInABatch)
{
    RealInput input;
    for (const bool inBatch : {false, true}) {
        window.setHidden(inBatch);
        MaxSDK::QmaxMainWindow pluginWindow(&window);
        pluginWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pluginWindow, 60'000));
        pluginWindow.activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &pluginWindow; }));

        input.Type(inBatch ? "5" : "2");
        input.Type(inBatch ? "e" : "w");
        EXPECT_EQ(scene.GetSubObjectLevel(), inBatch ? SubObjectLevel::Element : SubObjectLevel::Edge);
        EXPECT_EQ(scene.GetTool(), inBatch ? Tool::Rotate : Tool::Move);

        // The keyboard then goes to a window that is no plugin's, or to none.
        pluginWindow.close();
        ASSERT_TRUE(WaitUntil([&] { return QGuiApplication::focusWindow() != pluginWindow.windowHandle(); }));
    }
}

/// The answers to the question that comes before unsaved work would be dropped.
DialogAnswers::Answer Press(QMessageBox::StandardButton button)
{
    return [button](QWidget& question) {
        EXPECT_EQ(question.windowTitle(), "Unsaved changes");
        PressButton(button)(question);
    };
}

/// Runs `action` from the application's own loop, as the host runs its commands, and returns whether it
/// ended that loop.
bool EndsTheApplication(const std::function<void()>& action)
{
    const bool quitsWithTheLastWindow = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false); // as in the host
    bool ended = false;
    QTimer::singleShot(0, [&] {
        QEventLoop during;
        QTimer::singleShot(0, &during, [&] {
            action();
            ended = !during.isRunning();
            during.exit();
        });
        during.exec();
        QCoreApplication::exit();
    });
    // Only the application's loop clears, when it ends, the request to quit that would end every loop after.
    QCoreApplication::exec();
    QApplication::setQuitOnLastWindowClosed(quitsWithTheLastWindow);
    return ended;
}

TEST_F(MainWindowTest, TheQuestionBeforeTheSceneGoesKeepsItUnlessTheUserDiscardsItOrSavesIt)
{
    const ScratchFolder folder;
    const std::string other = folder.Write("other.obj", "o other\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const std::string saved = folder.Path("saved.obj");
    RealInput input;
    const struct
    {
        const char* name;
        std::function<void()> ask;
        /// What comes once the scene may go: the dialogs, the nodes then, and whether the host ends.
        std::vector<DialogAnswers::Answer> then;
        std::vector<std::string> nodes;
        bool ends = false;
    } actions[] = {
        {"New", [&] { Action("New").trigger(); }, {}, {}},
        {"Open", [&] { Action("Open").trigger(); }, {ChooseFile(other)}, {"other"}},
        {"Reset", [&] { Action("Reset").trigger(); }, {}, {}},
        // The scene goes with the host, not before it.
        {"Quit", [&] { Action("Quit").trigger(); }, {}, {"grid"}, true},
        {"closing the window", [&] { input.RequestClose(window.winId()); }, {}, {"grid"}, true},
    };
    const auto closeWarning = [](QWidget& box) {
        EXPECT_EQ(box.windowTitle(), "Not saved");
        box.close();
    };
    const struct
    {
        const char* name;
        std::vector<DialogAnswers::Answer> answers;
        bool drops;
        bool saves = false;
    } answers[] = {
        {"Cancel", {Press(QMessageBox::Cancel)}, false},
        {"Save, then Cancel in the file dialog", {Press(QMessageBox::Save), ChooseFile("")}, false},
        {"Save, which fails",
         {Press(QMessageBox::Save), ChooseFile(folder.Path("gone/saved.obj")), closeWarning},
         false},
        {"Save", {Press(QMessageBox::Save), ChooseFile(saved)}, true, true},
        {"Discard", {Press(QMessageBox::Discard)}, true},
    };

    const NodeList before = scene.Nodes();
    for (const auto& action : actions)
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(action.name) + ", " + answer.name);
            scene.Replace(before, NOTIFY_FILE_POST_OPEN);
            scene.SetSaveRequiredFlag(true);
            fs::remove(saved);
            window.show();
            std::vector<DialogAnswers::Answer> replies = answer.answers;
            if (answer.drops)
                replies.insert(replies.end(), action.then.begin(), action.then.end());
            bool ended = false;
            {
                const DialogAnswers answering(replies);
                ended = EndsTheApplication(action.ask);
            }

            EXPECT_EQ(fs::exists(saved), answer.saves);
            EXPECT_EQ(ended, answer.drops && action.ends);
            EXPECT_EQ(window.isVisible(), !ended);
            if (answer.drops) {
                std::vector<std::string> nodes;
                for (const auto& node : scene.Nodes())
                    nodes.push_back(node->GetName());
                EXPECT_EQ(nodes, action.nodes);
            } else {
                EXPECT_EQ(scene.Nodes(), before);
                EXPECT_TRUE(scene.IsSaveRequired());
            }
        }
}

TEST_F(MainWindowTest, ASaveByAnyRoadNamesTheFileInTheTitleAtOnce)
{
    const ScratchFolder folder;
    const struct
    {
        const char* road;
        std::function<void(const std::string& file)> save;
    } roads[] = {
        {"the menu",
         [&](const std::string& file) { TriggerAndAnswer(Action("Save As"), {ChooseFile(file)}); }},
        {"a line typed in the listener",
         [&](const std::string& file) {
             QTest::keyClicks(&Find<QLineEdit>(), QString::fromStdString("save \"" + file + "\"\r"));
         }},
        {"a line of a script",
         [&](const std::string& file) { RunScriptLines(document, "save \"" + file + "\""); }},
    };
    int number = 0;
    for (const auto& [road, save] : roads)
        // Saved once more under another name, a scene that holds no unsaved work changes only its name.
        for (const bool unsaved : {true, false}) {
            SCOPED_TRACE(std::string(road) + (unsaved ? ", with unsaved work" : ", with none"));
            if (unsaved) {
                scene.SetSaveRequiredFlag(true);
                scene.ForceCompleteRedraw();
                ASSERT_TRUE(WaitUntil([&] { return window.isWindowModified(); }, atOnce));
            }
            const std::string name = "saved" + std::to_string(++number) + ".obj";
            save(folder.Path(name));
            EXPECT_TRUE(fs::exists(folder.Path(name)));
            EXPECT_TRUE(WaitUntil(
                [&] {
                    return !window.isWindowModified() &&
                           window.windowTitle().toStdString() == name + "[*] - Halvex Host";
                },
                atOnce))
                << window.windowTitle().toStdString();
        }
}

TEST_F(MainWindowTest, TheToolBarShowsTheLevelAndTheToolWhicheverRoadChoseThem)
{
    window.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &window; }));
    RealInput input;
    const auto click = [&](const char* button) {
        return [&, button] {
            QTest::mouseClick(Find<QToolBar>().widgetForAction(&Action(button)), Qt::LeftButton);
        };
    };
    const auto key = [&](const char* name) { return [&, name] { input.Type(name); }; };
    const auto line = [&](const char* text) { return [&, text] { RunScriptLines(document, text); }; };
    const struct
    {
        const char* road;
        std::function<void()> choose;
        /// The buttons checked then, the tool's first.
        QStringList shown;
    } roads[] = {
        {"a click on a level", click("Polygon"), {"Select", "Polygon"}},
        {"a level's key", key("2"), {"Select", "Edge"}},
        {"a level's line", line("level 5"), {"Select", "Element"}},
        {"a click on a tool", click("Move"), {"Move", "Element"}},
        {"a tool's key", key("e"), {"Rotate", "Element"}},
        {"a tool's line", line("mode scale"), {"Scale", "Element"}},
        // Without a node selected, the level cannot leave the object, whatever is chosen.
        {"a choice of no node", [&] { scene.SelectNodes({}); }, {"Scale", "Object"}},
        {"a click on a level with no node", click("Polygon"), {"Scale", "Object"}},
        {"a level's key with no node", key("3"), {"Scale", "Object"}},
        {"a level's line with no node", line("level 4"), {"Scale", "Object"}},
        {"a click on a tool with no node", click("Select"), {"Select", "Object"}},
    };
    const auto checked = [&] {
        QStringList names;
        for (const QAction* action : Find<QToolBar>().actions())
            if (action->isChecked())
                names << action->text();
        return names;
    };
    for (const auto& [road, choose, shown] : roads) {
        SCOPED_TRACE(road);
        choose();
        EXPECT_EQ(Action(shown[0]).data(), static_cast<int>(scene.GetTool()));
        EXPECT_EQ(Action(shown[1]).data(), static_cast<int>(scene.GetSubObjectLevel()));
        // The window's own refresh puts the buttons right, at once; then another refresh keeps them so.
        EXPECT_TRUE(WaitUntil([&] { return checked() == shown; }, atOnce))
            << checked().join(", ").toStdString();
        WaitUntilRefreshed();
        EXPECT_EQ(checked(), shown) << "after another refresh";
    }
}

TEST_F(MainWindowTest, TheNodeListHighlightsExactlyTheSelectedNodes)
{
    const ScratchFolder folder;
    const std::string file = folder.Write(
        "props.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\no crate\nf 1 2 3\no barrel\nf 1 2 3\no lamp\nf 1 2 3\n");
    auto& list = Find<QListWidget>();
    const auto line = [&](const std::string& text) { return [&, text] { RunScriptLines(document, text); }; };
    const auto clickOn = [&](int row, Qt::KeyboardModifiers keys) {
        return [&, row, keys] {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, keys,
                              list.visualItemRect(list.item(row)).center());
        };
    };
    const struct
    {
        const char* change;
        std::function<void()> make;
        QStringList highlighted;
    } changes[] = {
        {"a scene just opened", line("open \"" + file + "\""), {}},
        {"a node chosen by a line", line("select nodes \"barrel\""), {"barrel"}},
        {"two nodes", line("select nodes \"lamp\" \"crate\""), {"crate", "lamp"}},
        {"all nodes", line("select nodes all"), {"crate", "barrel", "lamp"}},
        {"a click on a row", clickOn(1, {}), {"barrel"}},
        {"a click with Ctrl", clickOn(2, Qt::ControlModifier), {"barrel", "lamp"}},
        {"no node", line("select nodes none"), {}},
        {"a node chosen by a plugin", [&] { scene.SelectNodes({scene.Nodes()[0].get()}); }, {"crate"}},
        {"a scene opened over a selection", line("open \"" + file + "\""), {}},
    };
    const auto shown = [&] {
        QStringList rows, highlighted;
        for (int row = 0; row < list.count(); ++row) {
            rows << list.item(row)->text();
            if (list.item(row)->isSelected())
                highlighted << list.item(row)->text();
        }
        return std::pair(rows, highlighted);
    };
    for (const auto& [change, make, highlighted] : changes) {
        SCOPED_TRACE(change);
        make();
        QStringList selected;
        for (const auto& node : scene.Nodes())
            if (std::ranges::count(scene.GetSelectedNodes(), node.get()))
                selected << QString::fromStdString(node->GetName());
        EXPECT_EQ(selected, highlighted);
        const std::pair wanted(QStringList{"crate", "barrel", "lamp"}, highlighted);
        EXPECT_TRUE(WaitUntil([&] { return shown() == wanted; }, atOnce))
            << shown().second.join(", ").toStdString();
        WaitUntilRefreshed();
        EXPECT_EQ(shown(), wanted) << "after another refresh";
    }
}

TEST_F(MainWindowTest, ARedrawRequestRepaintsTheViewportOnceAndAnIdleWindowNoMore)
{
    struct PaintCount final : QObject
    {
        int paints = 0;
        bool eventFilter(QObject* /*watched*/, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    Find<Viewport>().installEventFilter(&count);
    // Idle for several times the longest wait between a request and its redraw.
    const auto idle = [] { QTest::qWait(1100); };
    WaitUntilRefreshed();
    idle();
    count.paints = 0;
    scene.ForceCompleteRedraw();
    ASSERT_TRUE(WaitUntil([&] { return count.paints > 0; }));
    idle();
    EXPECT_EQ(count.paints, 1);
}

TEST_F(MainWindowTest, TheListenerKeepsItsSmallFixedFontOnADesktopWhoseFontIsLarger)
{
    const auto& log = Find<QPlainTextEdit>();
    const auto& list = Find<QListWidget>();
    const int logLines = log.fontMetrics().lineSpacing(), listLines = list.fontMetrics().lineSpacing();
    const QFont desktopFont = QApplication::font();
    const Registration restoreFont([&] { QApplication::setFont(desktopFont); });
    QFont larger = desktopFont;
    larger.setPointSizeF(desktopFont.pointSizeF() * 1.37);
    QApplication::setFont(larger);
    ASSERT_TRUE(WaitUntil([&] { return list.fontMetrics().lineSpacing() > listLines; }));
    // The pane shows as many lines of the log as before, and the line it is typed in with them.
    EXPECT_EQ(log.fontMetrics().lineSpacing(), logLines);
    EXPECT_EQ(Find<QLineEdit>().fontMetrics().lineSpacing(), logLines);
}

TEST_F(MainWindowTest, ANodeNameLongerThanTheListCanBeReadInFullWhicheverRowItIsIn)
{
    const QString name = "a crate whose name runs past the list's edge";
    auto& list = Find<QListWidget>();
    const auto node = [](const QString& nodeName) {
        return std::make_shared<INode>(nodeName.toStdString(), std::make_unique<EditablePoly>(Box().Build()));
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        NodeList nodes = {node("barrel"), node("lamp")};
        nodes.insert(nodes.begin() + row, node(name));
        scene.Replace(nodes, NOTIFY_FILE_POST_OPEN);
        ASSERT_TRUE(WaitUntil([&] { return list.count() == 3 && list.item(row)->text() == name; }));
        WaitUntilRefreshed();
        const int textWidth = list.fontMetrics().horizontalAdvance(name);
        ASSERT_GT(textWidth, list.viewport()->width());
        // Its row holds the whole name, and the list scrolls sideways as far as the row reaches.
        EXPECT_GE(list.visualItemRect(list.item(row)).width(), textWidth);
        EXPECT_TRUE(list.horizontalScrollBar()->isVisible());
        EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), textWidth);
    }
}

TEST_F(MainWindowTest, TheEditMenuNamesTheNextUndoAndTheNextRedoWhicheverRoadStepped)
{
    struct Record : RestoreObj
    {
        void Restore(bool /*isUndo*/) override {}
        void Redo() override {}
    };
    for (const char* name : {"UV Packed", "Flatten UV", "Edge Stitch"}) {
        theHold.Begin();
        theHold.Put(std::make_unique<Record>());
        theHold.Accept(name);
    }
    const auto menu = [&](const char* entry) { return [&, entry] { Action(entry).trigger(); }; };
    const auto line = [&](const char* text) { return [&, text] { RunScriptLines(document, text); }; };
    const struct
    {
        const char* step;
        std::function<void()> take;
        /// The entries then, with the name of what they would undo and redo.
        const char* undo;
        const char* redo;
    } steps[] = {
        {"none", [] {}, "&Undo Edge Stitch", "&Redo"},
        {"an undo from the menu", menu("Undo"), "&Undo Flatten UV", "&Redo Edge Stitch"},
        {"an undo by a line", line("undo"), "&Undo UV Packed", "&Redo Flatten UV"},
        {"a redo from the menu", menu("Redo"), "&Undo Flatten UV", "&Redo Edge Stitch"},
        {"another undo", menu("Undo"), "&Undo UV Packed", "&Redo Flatten UV"},
        {"the last undo", line("undo"), "&Undo", "&Redo UV Packed"},
        {"a redo by a line", line("redo"), "&Undo UV Packed", "&Redo Flatten UV"},
        {"another redo", menu("Redo"), "&Undo Flatten UV", "&Redo Edge Stitch"},
        {"the last redo", line("redo"), "&Undo Edge Stitch", "&Redo"},
    };
    QMenu& edit = *window.findChildren<QMenu*>().back();
    for (const auto& [step, take, undo, redo] : steps) {
        SCOPED_TRACE(step);
        take();
        edit.popup({});
        EXPECT_EQ(Action("Undo").text(), undo);
        EXPECT_EQ(Action("Redo").text(), redo);
        // An entry with nothing to name cannot run.
        EXPECT_EQ(Action("Undo").isEnabled(), std::string_view(undo) != "&Undo");
        EXPECT_EQ(Action("Redo").isEnabled(), std::string_view(redo) != "&Redo");
        edit.hide();
    }
}

/// The main window beside the tool, which is open on a sheet of two sheared shells with a bow tie of two
/// faces beside them: every command of the tool changes what a save of it writes. The main window's grid is
/// left out of the selection.
class UnsavedWorkTest : public MainWindowTest
{
protected:
    UnsavedWorkTest()
    {
        scene.SelectNodes({&sheet});
        OpenTool();
    }
    ~UnsavedWorkTest() override { CloseTool(); }

    static MeshRecipe Sheet()
    {
        MeshRecipe sheet =
            Surface(4, 4, [](float s, float t) { return Point3(s, 2 * t, s * s + 0.3f * t * t); });
        for (Point3& uv : sheet.uvs)
            uv = Point3(0.4f * uv.x + 0.1f * uv.y, 0.3f * uv.y + 0.15f * uv.x, 0);
        return sheet.Detach({12, 13, 14, 15}, {0.3f, 0.4f})
            .Append(Grid(2, 2).RemoveFace(2).RemoveFace(1).PlaceUVs(0.2f, {0.7f, 0.7f}));
    }

    /// What a save writes.
    std::string Written() const { return FormatObj(scene.Nodes(), {}); }

    /// The middle of the UVs of the sheet's first shell, on which the view's gizmo stands when it is
    /// selected.
    Point2 MiddleOfFirstShell() const
    {
        UVBox box;
        for (int face = 0; face < 12; ++face)
            for (const int corner : MapOf(sheet).f[face].tv)
                box.Add(MapOf(sheet).v[corner].XY());
        return box.Centre();
    }

    DefaultSettings defaults;
    INode& sheet = AddPoly(Sheet(), "sheet");
    DirectHand hand;
};

TEST_F(UnsavedWorkTest, EveryChangeToWhatASaveWritesMarksTheSceneAndClosingThenAsks)
{
    const auto lines = [&](const char* text) { return [&, text] { RunScriptLines(document, text); }; };
    const auto undo = [&] { Action("Undo").trigger(); };
    const auto redo = [&] { Action("Redo").trigger(); };
    const std::string firstShell = "level 4\nselect faces 0 1 2 3 4 5 6 7 8 9 10 11";
    const struct
    {
        const char* name;
        /// Chooses what the change works on, and changes nothing that a save writes.
        std::string prepare;
        std::function<void()> change;
        bool changesTheFile = true;
    } changes[] = {
        {"a move", firstShell, lines("KVZellInterface.RotateByAngleCW()")},
        {"an undo of the move", "", undo},
        {"a redo of the move", "", redo},
        {"a flatten", firstShell, lines("KVZellInterface.PerformARAP()")},
        {"a straighten", firstShell, lines("KVZellInterface.PerformStraighten()")},
        {"a pack", "level 4\nselect faces all", lines("KVZellInterface.PackUVShells()")},
        {"a pull", firstShell, lines("KVZellInterface.PerformHarmonicCircle()")},
        {"a break", "level 2\nselect edges 6-7", lines("KVZellInterface.BreakEdges()")},
        {"an undo of the break", "", undo},
        {"a redo of the break", "", redo},
        {"a stitch", "level 2\nselect edges 15-16", lines("KVZellInterface.StitchEdges()")},
        {"a clean-up", "answer yes", lines("KVZellInterface.PerformCleanUp()")},
        {"grouping", "level 4\nselect faces 0\nKVZellInterface.GroupID = 3",
         lines("KVZellInterface.GroupClusters()")},
        {"smoothing", "level 4\nselect faces all", lines("KVZellInterface.SmoothByUVShells()")},
        {"an undo of the smoothing", "", undo},
        {"a redo of the smoothing", "", redo},
        {"a drag of the move gizmo", firstShell + "\nmode move",
         [&] {
             const Point2 middle = MiddleOfFirstShell();
             hand.Drag(middle + Point2(0.02f, 0.02f), middle + Point2(0.1f, 0.05f));
         }},
        {"a selection", "level 4", lines("select faces 3"), false},
        {"a selection in the view", "level 4\nmode select", [&] { hand.Click(MiddleOfFirstShell()); }, false},
        {"a selection by the tool", firstShell, lines("KVZellInterface.SelectUVShells()"), false},
    };
    for (const auto& [name, prepare, change, changesTheFile] : changes) {
        SCOPED_TRACE(name);
        RunScriptLines(document, prepare);
        scene.SetSaveRequiredFlag(false);
        scene.ForceCompleteRedraw();
        ASSERT_TRUE(WaitUntil([&] { return !window.isWindowModified(); }, atOnce));
        const std::string before = Written();
        change();
        EXPECT_EQ(Written() != before, changesTheFile);
        EXPECT_EQ(scene.IsSaveRequired(), changesTheFile);
        // Closing would not ask after an unmarked change, so its row ends here; a title that does not follow
        // the mark would keep every later row waiting too, so the table ends at the first such row.
        if (!changesTheFile || !scene.IsSaveRequired())
            continue;
        ASSERT_TRUE(WaitUntil([&] { return window.isWindowModified(); }, atOnce))
            << "the title shows no unsaved work";
        const DialogAnswers answering({Press(QMessageBox::Cancel)});
        window.close();
        EXPECT_TRUE(window.isVisible());
    }
}

} // namespace
