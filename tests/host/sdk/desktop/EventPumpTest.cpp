#include "support/DesktopTest.h"
#include "support/Pixels.h"
#include "support/RealInput.h"

#include "sdk/core/BusyScope.h"
#include "sdk/desktop/NativeInput.h"
#include "sdk/desktop/QmaxWindows.h"
#include "sdk/scene/EditablePoly.h"
#include "sdk/scene/NodeEvents.h"

#include <GLFW/glfw3.h>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <map>

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

/// What the plugin below was told, in order.
std::vector<std::string> heard;

std::intptr_t HearKey(int code, KeyMessage message, const KBDLLHOOKSTRUCT* key)
{
    static const std::map<KeyMessage, std::string> names = {
        {WM_KEYDOWN, "down "}, {WM_KEYUP, "up "}, {WM_SYSKEYDOWN, "alt down "}, {WM_SYSKEYUP, "alt up "}};
    heard.push_back(names.at(message) + std::to_string(key->vkCode));
    return CallNextHookEx(code, message, key);
}

/// The least of a plugin: a GLFW window inside a Qt window. A press in it adds a node to the scene.
class SmallPlugin final : public MaxSDK::QmaxMainWindow, private INodeEventCallback
{
public:
    SmallPlugin()
    {
        glfwInit();
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(200, 200, "", nullptr, nullptr);
        glfwSetMouseButtonCallback(window, [](GLFWwindow*, int /*button*/, int action, int /*modifiers*/) {
            EXPECT_TRUE(host::IsBusy());
            heard.emplace_back(action == GLFW_PRESS ? "press" : "release");
            if (action == GLFW_PRESS)
                AddPoly(Grid(1, 1));
        });
        view = glfwGetWin32Window(window);
        setCentralWidget(createWindowContainer(QWindow::fromWinId(view)));
        centralWidget()->setFocusPolicy(Qt::NoFocus);
        setGeometry(700, 500, 200, 200);
        show();
        MaxSDK::QmaxDockingWinHost{*this};
    }

    ~SmallPlugin() override
    {
        GetISceneEventManager()->UnRegisterCallback(key);
        delete centralWidget();
        QGuiApplication::sync();
        glfwTerminate();
    }

    GLFWwindow* window = nullptr;
    HWND view = 0;

private:
    void Added(const NodeKeyTab& /*nodes*/) override { heard.emplace_back("added"); }

    int key = GetISceneEventManager()->RegisterCallback(this);
};

class Desktop : public DesktopTest
{
protected:
    Desktop() { Reopen(); }

    void Reopen()
    {
        plugin.reset();
        plugin.emplace();
        input.MoveTo(plugin->view, {100, 100});
        heard.clear();
    }

    std::optional<SmallPlugin> plugin;
    RealInput input;
};

TEST_F(Desktop, DeliversNodeEventsBetweenInputEventsAlsoAfterGlfwIsRestarted)
{
    for (int round = 0; round < 3; ++round, Reopen()) {
        input.DoubleClick();
        EXPECT_THAT(heard, ElementsAre("press", "added", "release", "press", "added", "release"));
    }
}

TEST_F(Desktop, DeliversTheNodeEventsOfTheLastInputWithoutWaitingForMore)
{
    input.InOneBurst([&] {
        input.Press();
        // Only the event loop runs here: nothing settles the host by hand.
        const QDeadlineTimer patience(10s);
        while (heard.size() < 2 && !patience.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        EXPECT_THAT(heard, ElementsAre("press", "added"));
    });
    input.Release();
}

TEST_F(Desktop, ADragThatArrivesInOneBurstKeepsItsPressAndReleaseAndMovesStraightToItsEnd)
{
    glfwSetCursorPosCallback(plugin->window, [](GLFWwindow*, double x, double y) {
        heard.push_back("move to " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    });
    // As on a slow frame: the moves between press and release come in together, and only the last counts.
    input.InOneBurst([&] {
        input.Press();
        for (const int x : {110, 120, 130})
            input.MoveTo(plugin->view, {x, 100});
        input.Release();
    });
    EXPECT_THAT(heard, ElementsAre("press", "added", "move to 130,100", "release"));
}

TEST_F(Desktop, ADragKeepsItsButtonWhileTheKeyboardMovesToAnotherWindow)
{
    // As when a window manager gives the keyboard to another window in the middle of a drag: the window under
    // the pointer hears of the focus leaving the window that holds it.
    mainWindow.show();
    input.Press();
    mainWindow.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &mainWindow; }));
    input.MoveTo(plugin->view, {130, 110});
    input.WaitUntilHandled();
    EXPECT_THAT(heard, ElementsAre("press", "added")) << "the drag ended as the keyboard moved";
    input.Release();
    EXPECT_THAT(heard, ElementsAre("press", "added", "release"));
}

TEST_F(Desktop, SleepsWhileNothingComesIn)
{
    input.WaitUntilHandled();
    int wakes = 0;
    const QMetaObject::Connection counting = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++wakes; });
    QEventLoop idle;
    QTimer::singleShot(300ms, &idle, &QEventLoop::quit);
    idle.exec();
    QObject::disconnect(counting);
    // A pump that polled every 16 ms would wake about 18 times.
    EXPECT_LE(wakes, 3);
}

TEST_F(Desktop, HoldsInputBackWhileBusy)
{
    {
        const host::BusyScope busy;
        input.Click();
        EXPECT_THAT(heard, IsEmpty());
    }
    input.WaitUntilHandled();
    EXPECT_THAT(heard, ElementsAre("press", "added", "release"));
}

TEST_F(Desktop, RunsAShortcutOverAGlfwWindowOnceAndBeforeLaterInput)
{
    QAction undo(&mainWindow);
    undo.setShortcut(QKeySequence("Ctrl+Z"));
    undo.setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(&undo, &QAction::triggered, [] { heard.emplace_back("undo"); });
    mainWindow.addAction(&undo);
    mainWindow.show();

    input.InOneBurst([&] {
        input.KeyDown("Control_L");
        input.Type("z");
        input.KeyUp("Control_L");
        input.Click();
    });
    EXPECT_THAT(heard, ElementsAre("undo", "press", "added", "release"));
}

TEST_F(Desktop, AShortcutInAQtWindowRunsOnlyOnceTheNodeEventsOfTheShortcutBeforeItAreHeard)
{
    // A shortcut takes its key before any window sees it, and a key held down sends no release: so between
    // two shortcuts typed in a row nothing but the second tells the plugins of what the first changed.
    QAction add(&mainWindow);
    add.setShortcut(QKeySequence("Ctrl+A"));
    QObject::connect(&add, &QAction::triggered, [] {
        host::GetScene().AddNode(
            std::make_shared<INode>("Added", std::make_unique<EditablePoly>(Grid(1, 1).Build())));
    });
    QAction undo(&mainWindow);
    undo.setShortcut(QKeySequence("Ctrl+Z"));
    QObject::connect(&undo, &QAction::triggered, [] { heard.emplace_back("undo"); });
    mainWindow.addActions({&add, &undo});
    mainWindow.setGeometry(300, 0, 200, 200);
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &mainWindow; }));
    input.MoveTo(mainWindow.winId(), {100, 100});

    input.InOneBurst([&] {
        input.KeyDown("Control_L");
        input.KeyDown("a");
        input.KeyDown("z");
        // Qt takes in all three keys before it handles the first.
        QGuiApplication::sync();
    });
    EXPECT_THAT(heard, ElementsAre("added", "undo"));
}

TEST_F(Desktop, APressOfAnyButtonInAGlfwWindowMakesItsWindowActiveButAMoveOrTheWheelDoesNot)
{
    mainWindow.show();
    const auto activateMainWindow = [&] {
        mainWindow.activateWindow();
        return WaitUntil([&] { return QApplication::activeWindow() == &mainWindow; });
    };
    for (const RealInput::Button button :
         {RealInput::Button::Left, RealInput::Button::Middle, RealInput::Button::Right}) {
        ASSERT_TRUE(activateMainWindow());
        input.Press(button);
        EXPECT_EQ(QApplication::activeWindow(), &*plugin) << static_cast<int>(button);
        input.Release(button);
    }
    ASSERT_TRUE(activateMainWindow());
    input.MoveTo(plugin->view, {120, 120});
    input.Wheel(1);
    input.Wheel(-1);
    EXPECT_EQ(QApplication::activeWindow(), &mainWindow);
}

TEST_F(Desktop, HooksHearOnlyModifiersAndDigitsAndOnlyWhileInstalled)
{
    const HHOOK older = SetWindowsHookExW(WH_KEYBOARD_LL, HearKey);
    const HHOOK newer = SetWindowsHookExW(WH_KEYBOARD_LL, HearKey);
    input.MoveTo(plugin->view, {-50, -50});
    input.KeyDown("Alt_L");
    UnhookWindowsHookEx(newer);
    input.KeyUp("Alt_L");
    input.Type("a");
    input.Type("3");
    // Both of each modifier, and the digits at either end.
    for (const char* key : {"Control_L", "Control_R", "Alt_R", "0", "9"})
        input.Type(key);
    UnhookWindowsHookEx(older);
    input.Type("4");
    EXPECT_THAT(heard, ElementsAre("alt down 164", "alt down 164", "alt up 164", "down 51", "up 51",
                                   "down 162", "up 162", "down 163", "up 163", "alt down 165", "alt up 165",
                                   "down 48", "up 48", "down 57", "up 57"));
}

TEST_F(Desktop, AHookHearsOnlyTheKeysTypedSinceItWasInstalledAndWithoutWaitingForMore)
{
    input.FocusNowhere();
    {
        // Read while the host is busy, and so not yet handed on, when the tool that hooked them goes away.
        const host::BusyScope busy;
        const HHOOK closed = SetWindowsHookExW(WH_KEYBOARD_LL, HearKey);
        input.Type("1");
        UnhookWindowsHookEx(closed);
        // Typed while no hook is installed.
        input.Type("3");
    }
    const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, HearKey);
    input.InOneBurst([&] {
        input.Type("2");
        // Only the event loop runs here, and no window hears of the key.
        const QDeadlineTimer patience(10s);
        while (heard.size() < 2 && !patience.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        EXPECT_THAT(heard, ElementsAre("down 50", "up 50"));
    });
    UnhookWindowsHookEx(hook);
}

TEST_F(Desktop, AHookHearsAKeyBeforeTheWindowUnderThePointerDoes)
{
    glfwSetKeyCallback(plugin->window,
                       [](GLFWwindow*, int /*key*/, int /*scanCode*/, int action, int /*mods*/) {
                           heard.emplace_back(action == GLFW_PRESS ? "window down" : "window up");
                       });
    const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, HearKey);
    input.Type("Control_L");
    UnhookWindowsHookEx(hook);
    EXPECT_THAT(heard, ElementsAre("down 162", "window down", "up 162", "window up"));
}

TEST_F(Desktop, ADialogTakesTheKeyboardAndShutsOutClicksAndNodeEvents)
{
    host::SetDialogsInteractive(true);
    plugin->move(100, 100);
    QTimer::singleShot(0, [&] {
        AddPoly(Grid(1, 1));
        input.MoveTo(plugin->view, {100, 100});
        input.Click();
        EXPECT_THAT(heard, IsEmpty());
        input.Type("y");
    });
    EXPECT_EQ(MessageBoxW(scene.GetMAXHWnd(), L"Sure?", L"Question", MB_YESNO | MB_ICONQUESTION), IDYES);
    input.WaitUntilHandled();
    EXPECT_THAT(heard, ElementsAre("added"));
}

TEST(DesktopLifetime, WearsItsOwnLookWhateverTheSystemsAndLeavesPluginsNoMainWindowWhenItGoes)
{
    StartApplication();
    // As a desktop environment may choose for Qt.
    QApplication::setStyle("Windows");
    {
        QWidget window;
        const host::Desktop desktop(window);
        // A field is framed flat in greys near its own, not in the black and light bevel of the other style.
        QLineEdit field(&window);
        field.resize(80, 24);
        EXPECT_EQ(CountPixelsWhere(
                      field.grab().toImage(),
                      [](QColor pixel) { return pixel.lightness() < 0x20 || pixel.lightness() > 0x50; }),
                  0);
        EXPECT_EQ(GetCOREInterface()->GetQmaxMainWindow(), &window);
    }
    ASSERT_EQ(GetCOREInterface()->GetQmaxMainWindow(), nullptr);
    EXPECT_EQ(GetCOREInterface()->GetMAXHWnd(), 0);
}

} // namespace
