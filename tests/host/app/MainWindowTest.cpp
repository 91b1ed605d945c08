#include "app/MainWindow.h"

#include "support/DesktopTest.h"
#include "support/HostProcess.h"
#include "support/Pixels.h"
#include "support/RealInput.h"

#include "app/ListenerPane.h"
#include "app/Script.h"
#include "app/Viewport.h"
#include "app/Wireframe.h"
#include "sdk/core/BusyScope.h"
#include "sdk/core/Listener.h"
#include "sdk/desktop/QmaxWindows.h"
#include "sdk/scene/EditablePoly.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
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
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

/// Draws a green line and a blue one across the test's grid, and counts its calls.
struct Overlay : RedrawViewsCallback
{
    Overlay() { GetScene().RegisterRedrawViewsCallback(this); }
    ~Overlay() override { GetScene().UnRegisterRedrawViewsCallback(this); }

    void proc(Interface* core) override
    {
        GraphicsWindow& window = *core->GetActiveGraphicsWindow();
        window.setLineColor({0, 1, 0});
        window.polyline(std::array{Point3(0, 0, 0), Point3(2, 2, 0)});
        window.setLineColor({0, 0, 1});
        window.polyline(std::array{Point3(0, 2, 0), Point3(2, 0, 0)});
        ++calls;
    }

    int calls = 0;
};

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

class MainWindowTest : public DesktopTest
{
protected:
    MainWindowTest() { window.show(); }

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

    /// Triggers `action`, and presses `button` in the question that it asks.
    static void TriggerAndAnswer(QAction& action, QMessageBox::StandardButton button)
    {
        TriggerAndAnswer(action, {[button](QWidget& question) {
                             EXPECT_TRUE(IsBusy());
                             dynamic_cast<QMessageBox&>(question).button(button)->click();
                         }});
    }

    static bool IsNear(QColor found, QColor wanted)
    {
        return std::abs(found.red() - wanted.red()) <= 2 && std::abs(found.green() - wanted.green()) <= 2 &&
               std::abs(found.blue() - wanted.blue()) <= 2;
    }

    /// The pixels of the viewport that `isCounted`.
    int CountPixelsWhere(const std::function<bool(QColor)>& isCounted) const
    {
        return ::CountPixelsWhere(Find<Viewport>().grab().toImage(), isCounted);
    }

    /// The pixels of the viewport within a few steps of `colour` in each channel.
    int CountPixels(QColor colour) const
    {
        return CountPixelsWhere([&](QColor found) { return IsNear(found, colour); });
    }

    /// The pixels of the viewport in which one of red (0), green (1) and blue (2) stands far above the next.
    int CountPixels(int channel) const
    {
        return CountPixelsWhere([&](QColor pixel) {
            const int rgb[] = {pixel.red(), pixel.green(), pixel.blue()};
            return rgb[channel] > rgb[(channel + 1) % 3] + 30;
        });
    }

    /// What the X server shows of the viewport.
    QImage ShownViewport() const
    {
        const auto& viewport = Find<Viewport>();
        const QPoint corner = viewport.mapTo(&window, QPoint());
        return window.screen()
            ->grabWindow(window.winId(), corner.x(), corner.y(), viewport.width(), viewport.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    /// Waits until the X server shows the viewport's picture of the scene as it is now, and returns it.
    QImage ShownWhenPainted() const
    {
        QImage shown;
        EXPECT_TRUE(WaitUntil([&] {
            shown = ShownViewport();
            return shown == Find<Viewport>().grab().toImage().convertToFormat(QImage::Format_RGB32);
        }));
        return shown;
    }

    template <class Widget>
    Widget& Find() const
    {
        for (QWidget* child : window.findChildren<QWidget*>())
            if (auto* found = dynamic_cast<Widget*>(child))
                return *found;
        throw std::invalid_argument("no such widget");
    }

    Document document;
    MainWindow window{document};
    INode& grid = AddPoly(Grid(2, 2), "grid");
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

TEST_F(MainWindowTest, AsksBeforeUnsavedWorkIsDropped)
{
    scene.SetSaveRequiredFlag(true);
    for (const char* command : {"New", "Open", "Reset", "Quit"})
        TriggerAndAnswer(Action(command), QMessageBox::Cancel);
    EXPECT_THAT(scene.Nodes(), SizeIs(1));
    EXPECT_TRUE(window.isVisible());

    TriggerAndAnswer(Action("New"), QMessageBox::Discard);
    EXPECT_THAT(scene.Nodes(), IsEmpty());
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
    const auto press = [](QMessageBox::StandardButton button) {
        return [button](QWidget& box) { dynamic_cast<QMessageBox&>(box).button(button)->click(); };
    };
    TriggerAndAnswer(Action("Save As"), {ChooseFile(saved), press(QMessageBox::No), ChooseFile("")});
    EXPECT_EQ(folder.Read("saved.obj"), first);
    EXPECT_TRUE(scene.IsSaveRequired());
    TriggerAndAnswer(Action("Save As"), {ChooseFile(saved), press(QMessageBox::Yes)});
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
    {
        Document document;
        const auto window = std::make_unique<MainWindow>(document);
        window->show();
    }
    // The scene had no handler before the window, and keeps none that would call the window.
    EXPECT_FALSE(GetScene().SetRedrawHandler(nullptr));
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
    // Tab passes the log by, which is only read.
    for (int tab = 0; tab < 5; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), &Find<QPlainTextEdit>());
    }
    clickIn(Find<Viewport>());
    input.Type("4");
    EXPECT_EQ(scene.GetSubObjectLevel(), SubObjectLevel::Polygon);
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

TEST_F(MainWindowTest, TheViewportDrawsTheSelectedNodeBrightestAndTheFarSideOfANodeDimmest)
{
    const QColor selectedNode(225, 230, 235), node(125, 150, 175), farSide(72, 78, 86);
    AddPoly(Box(), "box");
    // A speck of many edges, which turn off smoothing and so leave every drawn pixel in its line's colour.
    MNMesh many = Grid(150, 150).Build();
    for (MNVert& vertex : many.v)
        vertex.p = vertex.p * 1e-5f;
    AddSelectedNode(std::make_unique<EditablePoly>(std::move(many)), "speck");
    scene.SelectNodes({&grid});
    ASSERT_TRUE(WaitUntil([&] { return CountPixels(selectedNode) > 100; }));
    EXPECT_GT(CountPixels(node), 100) << "the box's near side";
    EXPECT_GT(CountPixels(farSide), 30) << "the box's far side";

    scene.SelectNodes({});
    ASSERT_TRUE(WaitUntil([&] { return CountPixels(selectedNode) == 0; }));
    EXPECT_GT(CountPixels(node), 100);
}

TEST_F(MainWindowTest, TheViewportFramesANewSceneWhereverItLies)
{
    MNMesh far = Box().Build();
    for (MNVert& vertex : far.v)
        vertex.p = vertex.p * 1000.0f + Point3(5000, -3000, 800);
    NodeList nodes{std::make_shared<INode>("far", std::make_unique<EditablePoly>(std::move(far)))};
    scene.Replace(std::move(nodes), NOTIFY_FILE_POST_OPEN);
    constexpr int blue = 2; // the edges of a node that is not selected
    EXPECT_TRUE(WaitUntil([&] { return CountPixels(blue) > 100; }));
}

TEST_F(MainWindowTest, TheViewportsBackdropShadesFromSkyAtTheTopToGroundAtTheBottom)
{
    const QImage picture = Find<Viewport>().grab().toImage();
    const QColor top = picture.pixelColor(0, 0), bottom = picture.pixelColor(0, picture.height() - 1);
    EXPECT_TRUE(IsNear(top, QColor(58, 62, 68))) << top.name().toStdString();
    EXPECT_TRUE(IsNear(bottom, QColor(32, 34, 38))) << bottom.name().toStdString();
}

using WireframeTest = DesktopTest;

TEST_F(WireframeTest, OnAScreenOfTwoPixelsAPointThePictureIsSharperNotLarger)
{
    AddPoly(Grid(2, 2));
    Wireframe wireframe;
    OrbitCamera camera;
    camera.size = QSizeF(200, 100);
    const QImage sharp = wireframe.Picture(camera, 2);
    EXPECT_EQ(sharp.size(), QSize(400, 200));
    EXPECT_EQ(sharp.devicePixelRatio(), 2) << "so that it is drawn at the size of the viewport";
    EXPECT_EQ(sharp.pixelColor(399, 199), QColor(32, 34, 38)) << "the ground reaches the corner";
}

TEST_F(MainWindowTest, ADragOrbitsTheViewportAndTheWheelZoomsIt)
{
    RealInput input;
    const QPoint middle = Find<Viewport>().mapTo(&window, Find<Viewport>().rect().center());
    input.MoveTo(window.winId(), middle);
    const QImage before = ShownWhenPainted();
    input.Press();
    input.MoveTo(window.winId(), middle + QPoint(40, 10));
    input.Release();
    input.WaitUntilHandled();
    const QImage turned = ShownWhenPainted();
    EXPECT_TRUE(turned != before) << "the drag turned nothing";

    input.Wheel(2);
    input.WaitUntilHandled();
    EXPECT_TRUE(ShownWhenPainted() != turned) << "the wheel zoomed nothing";
}

TEST_F(MainWindowTest, TheViewportShowsSelectionAndOverlaysAndCoalescesRedraws)
{
    constexpr int red = 0, green = 1, blue = 2;
    for (const auto level : {SubObjectLevel::Vertex, SubObjectLevel::Edge, SubObjectLevel::Polygon}) {
        Select(grid, level, {});
        EXPECT_EQ(CountPixels(red), 0);
        Select(grid, level, {1});
        EXPECT_GT(CountPixels(red), 10);
    }

    // What the X server shows follows a redraw that a plugin asks for.
    const QImage shown = ShownWhenPainted();
    Select(grid, SubObjectLevel::Polygon, {2});
    scene.ForceCompleteRedraw();
    EXPECT_TRUE(ShownWhenPainted() != shown);

    // Each selected face is filled on its own, not only outlined as a selected edge is, or a border edge.
    Select(grid, SubObjectLevel::Edge, {1});
    const int edge = CountPixels(red);
    Select(grid, SubObjectLevel::Border, {1});
    EXPECT_EQ(CountPixels(red), edge);
    const auto redWith = [&](std::vector<int> faces) {
        Select(grid, SubObjectLevel::Polygon, faces);
        return CountPixels(red);
    };
    EXPECT_GT(redWith({0}), 10 * edge);
    EXPECT_NEAR(redWith({0, 3}), redWith({0}) + redWith({3}), 0.1 * redWith({0}));

    Overlay overlay;
    for (int request = 0; request < 1000; ++request)
        scene.ForceCompleteRedraw();
    EXPECT_EQ(overlay.calls, 0);
    ASSERT_TRUE(WaitUntil([&] { return overlay.calls > 0; }));
    EXPECT_LT(overlay.calls, 10);
    // Requests that keep coming do not hold the picture back.
    overlay.calls = 0;
    const QDeadlineTimer stream(2s);
    while (overlay.calls == 0 && !stream.hasExpired()) {
        scene.ForceCompleteRedraw();
        QTest::qWait(5);
    }
    EXPECT_GT(overlay.calls, 0);
    EXPECT_GT(CountPixels(green), 100);
    EXPECT_GT(CountPixels(blue), 100);
}

TEST_F(MainWindowTest, TheViewportShowsTheElementsThatAScriptLineSelectsAtOnce)
{
    const std::pair<const char*, const char*> lines[] = {
        {"level 1", "select vertices 1"}, {"level 2", "select edges 3-4"}, {"level 4", "select faces 1"}};
    const Overlay painted;
    ShownWhenPainted(); // the window's first picture, after which no refresh is under way
    for (const auto& [level, selection] : lines) {
        SCOPED_TRACE(selection);
        const int paints = painted.calls;
        RunStatement(level, document);
        ASSERT_TRUE(WaitUntil([&] { return painted.calls > paints; })) << "the new level is not shown";
        const QImage before = ShownWhenPainted();
        RunStatement(selection, document);
        const auto isRed = [](QColor pixel) { return pixel.red() > pixel.green() + 30; };
        EXPECT_GT(::CountPixelsWhere(ShownWhenPainted(), isRed), ::CountPixelsWhere(before, isRed) + 10);
    }
}

TEST_F(MainWindowTest, TheViewportSmoothsTheEdgesOfAFewFaces)
{
    // Smoothed, the selected grid's light grey edges blend into the dark backdrop: greys between the two.
    EXPECT_GT(CountPixelsWhere([](QColor pixel) {
                  return std::abs(pixel.red() - pixel.blue()) < 15 && pixel.red() > 100 && pixel.red() < 200;
              }),
              50);
}

TEST_F(MainWindowTest, TheViewportSmoothsTheLinesOfAnOverlay)
{
    const Overlay overlay;
    scene.ForceCompleteRedraw();
    ASSERT_TRUE(WaitUntil([&] { return overlay.calls > 0; }));
    // Smoothed, the edges of the slanting green line blend into the picture behind.
    EXPECT_GT(CountPixelsWhere([](QColor pixel) {
                  return pixel.green() > std::max(pixel.red(), pixel.blue()) + 30 && pixel.green() < 200;
              }),
              50);
}

} // namespace
