#include "sdk/desktop/GlfwPump.h"

#include "sdk/core/BusyScope.h"

#include <QApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <vector>

// Last, because the macros of Xlib clash with names in Qt and the standard library.
#define GLFW_INCLUDE_NONE
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xlibint.h>
#include <X11/cursorfont.h>

namespace host {

/// `glfwPollEvents` runs until Xlib's queue is empty, and any round trip in a callback refills that queue.
/// So input is diverted as Xlib reads it, and put back one event for each poll.
struct GlfwPump::Connection
{
    /// Keys, buttons, motion, crossings and focus changes are numbered in a row.
    static constexpr int firstInput = KeyPress;
    static constexpr int lastInput = FocusOut;

    /// Xlib's callbacks carry no pointer of ours.
    static inline GlfwPump* pump = nullptr;

    explicit Connection(GlfwPump& owner)
    {
        pump = &owner;
        for (int type = firstInput; type <= lastInput; ++type)
            decoders[type] = XESetWireToEvent(display, type, Divert);
        XESetCloseDisplay(display, extension, Closing);
        QObject::connect(&notifier, &QSocketNotifier::activated, owner.readable);
    }

    ~Connection()
    {
        for (int type = firstInput; type <= lastInput; ++type)
            XESetWireToEvent(display, type, decoders[type]);
        XESetCloseDisplay(display, extension, nullptr);
    }

    static Bool Divert(Display* display, XEvent* event, xEvent* wire)
    {
        constexpr int typeBits = 0x7F;
        Connection& self = *pump->connection;
        if (!self.decoders[wire->u.u.type & typeBits](display, event, wire))
            return False;
        // The window under the pointer gets these when the focus moves above it, and GLFW would then report
        // the keys and buttons that are still held as released.
        if ((event->type == FocusIn || event->type == FocusOut) && event->xfocus.detail == NotifyPointer)
            return False;
        // Of several moves in a row only the last matters; a slow frame must not leave a backlog.
        if (event->type == MotionNotify && !self.input.empty() && self.input.back().type == MotionNotify)
            self.input.pop_back();
        self.input.push_back(*event);
        return False;
    }

    static int Closing(Display* /*display*/, XExtCodes* /*codes*/)
    {
        pump->connection.reset();
        return 0;
    }

    /// False for the release of a button whose press was dropped.
    bool TrackButton(const XEvent& event)
    {
        if (event.type != ButtonPress && event.type != ButtonRelease)
            return true;
        const bool wasDown = buttonsDown[event.xbutton.button];
        buttonsDown[event.xbutton.button] = event.type == ButtonPress;
        return event.type == ButtonPress || wasDown;
    }

    void CopyKey(XEvent event, Window target)
    {
        event.xkey.window = target;
        event.xkey.subwindow = None;
        keyUnderWay = XSendEvent(display, target, False, NoEventMask, &event) != 0;
        XSync(display, False);
    }

    Display* display = glfwGetX11Display();
    int extension = XAddExtension(display)->extension;
    QSocketNotifier notifier{ConnectionNumber(display), QSocketNotifier::Read};
    std::array<Bool (*)(Display*, XEvent*, xEvent*), lastInput + 1> decoders{};
    Cursor moveCursor = XCreateFontCursor(display, XC_fleur);
    Cursor selectCursor = XCreateFontCursor(display, XC_crosshair);

    std::vector<Window> windows;
    std::deque<XEvent> input;
    std::bitset<256> buttonsDown;
    bool keyUnderWay = false;
};

GlfwPump::GlfwPump(std::function<void()> onReadable) : readable(std::move(onReadable)) {}

GlfwPump::~GlfwPump() = default;

void GlfwPump::Watch(HWND window)
{
    if (!connection)
        connection = std::make_unique<Connection>(*this);
    if (std::ranges::find(connection->windows, window) == connection->windows.end())
        connection->windows.push_back(window);
    // The handle is about to be used on Qt's connection.
    Sync();
}

void GlfwPump::KeepPicture(HWND window)
{
    if (!connection)
        return;
    XSetWindowAttributes attributes{};
    attributes.backing_store = WhenMapped;
    XChangeWindowAttributes(connection->display, window, CWBackingStore, &attributes);
}

void GlfwPump::KeyArrived()
{
    if (connection)
        connection->keyUnderWay = false;
}

void GlfwPump::ShowCursor(HCURSOR cursor)
{
    if (!connection)
        return;
    const Cursor shape = cursor == HCURSOR::Move     ? connection->moveCursor
                         : cursor == HCURSOR::Select ? connection->selectCursor
                                                     : None;
    for (const Window window : connection->windows)
        XDefineCursor(connection->display, window, shape);
}

void GlfwPump::Sync()
{
    if (connection)
        XSync(connection->display, False);
}

int GlfwPump::Read()
{
    if (!connection)
        return 0;
    XFlush(connection->display);
    // XPending would leave the socket unread while Xlib's queue holds an event.
    LockDisplay(connection->display);
    _XEventsQueued(connection->display, QueuedAfterReading);
    UnlockDisplay(connection->display);
    if (connection->input.empty() || connection->keyUnderWay)
        return QLength(connection->display) > 0 ? 1 : 0;
    return static_cast<int>(connection->input.size());
}

bool GlfwPump::HasInput() const
{
    return connection && (!connection->input.empty() || connection->keyUnderWay);
}

void GlfwPump::DropInput()
{
    if (!connection)
        return;
    std::erase_if(connection->input, [](const XEvent& event) {
        return event.type == KeyPress || event.type == ButtonPress || event.type == MotionNotify;
    });
}

std::optional<std::uint32_t> GlfwPump::NextInputTime() const
{
    if (connection)
        for (const XEvent& event : connection->input)
            if (event.type != FocusIn && event.type != FocusOut)
                return event.xkey.time; // All the other kinds begin with the same fields.
    return std::nullopt;
}

void GlfwPump::HandleNext()
{
    if (!connection)
        return;
    if (!connection->input.empty() && !connection->keyUnderWay) {
        handledInputTime = NextInputTime().value_or(handledInputTime);
        XEvent event = connection->input.front();
        connection->input.pop_front();

        if (keyTarget && keyTarget->isVisible()) {
            // Shortcuts need an active window, and without a window manager nobody else makes one.
            if ((event.type == KeyPress || (event.type == ButtonPress && event.xbutton.button <= Button3)) &&
                !keyTarget->isActiveWindow()) {
                keyTarget->activateWindow();
                QApplication::setActiveWindow(keyTarget);
            }
            if (event.type == KeyPress || event.type == KeyRelease)
                connection->CopyKey(event, keyTarget->winId());
        }
        if (connection->TrackButton(event))
            XPutBackEvent(connection->display, &event);
    }
    const BusyScope busy;
    glfwPollEvents();
}

} // namespace host
