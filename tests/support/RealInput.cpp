#include "support/RealInput.h"

#include "support/DesktopTest.h"

#include "sdk/core/BusyScope.h"
#include "sdk/desktop/EventPump.h"

#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QWindow>

#include "support/XErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xproto.h>

namespace {

/// Qt reads its connection on a thread of its own. When a message to this window has come through, so has all
/// that the server sent before it.
class Marker final : public QWindow
{
public:
    bool arrived = false;

protected:
    bool nativeEvent(const QByteArray& /*kind*/, void* message, long* /*result*/) override
    {
        constexpr int typeBits = 0x7F;
        if ((static_cast<xcb_generic_event_t*>(message)->response_type & typeBits) != XCB_CLIENT_MESSAGE)
            return false;
        arrived = true;
        return true;
    }
};

/// The deepest window under the pointer.
Window WindowUnderPointer(Display* display)
{
    Window under = None;
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    for (Window child = DefaultRootWindow(display); child != None;) {
        under = child;
        XQueryPointer(display, under, &root, &child, &x, &y, &x, &y, &mask);
    }
    return under;
}

/// The window that the X server gives a key to: the one under the pointer where that lies in the window that
/// has the keyboard, or else that window itself.
Window KeyWindow(Display* display)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window under = WindowUnderPointer(display);
    if (focus == PointerRoot)
        return under;
    for (Window up = under; up != None;) {
        if (up == focus)
            return under;
        Window root = None;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(display, up, &root, &up, &children, &count);
        XFree(children);
    }
    return focus;
}

} // namespace

struct RealInput::Connection
{
    /// The X server's clock, which a change of a property reads.
    Time Now()
    {
        XChangeProperty(display, clock, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
        XEvent changed;
        XWindowEvent(display, clock, PropertyChangeMask, &changed);
        return changed.xproperty.time;
    }

    host::XConnection owner = host::ConnectToDisplay();
    Display* display = owner.get();
    Window clock = [this] {
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display, window, PropertyChangeMask);
        return window;
    }();
    /// A client drops a press that is not later than the one before it of the same key.
    Time lastRepeat = 0;
    Marker marker;
};

RealInput::RealInput() : connection(std::make_unique<Connection>())
{
    // On a loaded machine a key would be down long enough to repeat.
    XAutoRepeatOff(connection->display);
    connection->marker.create();
    QGuiApplication::sync();
}

RealInput::~RealInput()
{
    while (!buttonsDown.empty())
        SendButton(*buttonsDown.begin(), false);
    for (const std::string& key : std::set(keysDown))
        KeyUp(key);
}

void RealInput::MoveTo(HWND window, QPoint position)
{
    WaitUntilHandled();
    Display* display = connection->display;
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), position.x(), position.y(), &x, &y,
                          &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    WaitUntilHandled();
}

void RealInput::Press(Button button)
{
    SendButton(static_cast<unsigned>(button), true);
}

void RealInput::Release(Button button)
{
    SendButton(static_cast<unsigned>(button), false);
}

void RealInput::Click(Button button)
{
    Press(button);
    Release(button);
}

void RealInput::DoubleClick()
{
    InOneBurst([this] {
        Click();
        Click();
    });
}

void RealInput::Wheel(int steps)
{
    for (int step = 0; step < std::abs(steps); ++step)
        for (const bool down : {true, false})
            SendButton(steps > 0 ? Button4 : Button5, down);
}

std::vector<unsigned long> RealInput::ShownCursor()
{
    WaitUntilHandled();
    const std::unique_ptr<XFixesCursorImage, int (*)(void*)> image(XFixesGetCursorImage(connection->display),
                                                                   XFree);
    if (!image)
        return {};
    std::vector<unsigned long> picture{image->xhot, image->yhot};
    picture.insert(picture.end(), image->pixels, image->pixels + image->width * image->height);
    return picture;
}

void RealInput::KeyDown(const std::string& key)
{
    keysDown.insert(key);
    SendKey(key, true);
}

void RealInput::KeyUp(const std::string& key)
{
    keysDown.erase(key);
    SendKey(key, false);
}

void RealInput::Type(const std::string& key)
{
    KeyDown(key);
    KeyUp(key);
}

void RealInput::Repeat(const std::string& key)
{
    Display* display = connection->display;
    XEvent event{};
    event.xkey.type = KeyPress;
    event.xkey.window = KeyWindow(display);
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.same_screen = True;
    // The server may have stamped the press in this very millisecond.
    event.xkey.time = std::max(connection->Now(), connection->lastRepeat) + 1;
    connection->lastRepeat = event.xkey.time;
    event.xkey.keycode = XKeysymToKeycode(display, XStringToKeysym(key.c_str()));
    Window child = None;
    XQueryPointer(display, event.xkey.window, &event.xkey.root, &child, &event.xkey.x_root,
                  &event.xkey.y_root, &event.xkey.x, &event.xkey.y, &event.xkey.state);
    XSendEvent(display, event.xkey.window, True, KeyPressMask, &event);
    WaitUntilHandled();
}

void RealInput::FocusNowhere()
{
    XSetInputFocus(connection->display, None, RevertToNone, CurrentTime);
    WaitUntilHandled();
}

void RealInput::RequestClose(HWND window)
{
    SendProtocolMessage(connection->display, window, "WM_DELETE_WINDOW");
    WaitUntilHandled();
}

void RealInput::InOneBurst(const std::function<void()>& actions)
{
    {
        const QScopedValueRollback<bool> burst(inBurst, true);
        actions();
    }
    WaitUntilHandled();
}

void RealInput::WaitUntilHandled()
{
    XSync(connection->display, False);
    if (inBurst)
        return;
    // A key over a GLFW window goes on to Qt, and the input after it waits for that: so go round until dry.
    do {
        host::Settle();
        QGuiApplication::sync();
        Marker& marker = connection->marker;
        marker.arrived = false;
        SendProtocolMessage(connection->display, marker.winId(), "HALVEX_MARKER");
        while (!marker.arrived)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        host::Settle();
    } while (!host::IsBusy() && host::EventPump::Current()->glfw.HasInput());
}

void RealInput::SendButton(unsigned button, bool down)
{
    if (down)
        buttonsDown.insert(button);
    else
        buttonsDown.erase(button);
    XTestFakeButtonEvent(connection->display, button, down, CurrentTime);
    WaitUntilHandled();
}

void RealInput::SendKey(const std::string& key, bool down)
{
    Display* display = connection->display;
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XStringToKeysym(key.c_str())), down, CurrentTime);
    WaitUntilHandled();
}
