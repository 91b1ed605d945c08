#pragma once

// Include this header last: it brings in Xlib, whose macros clash with names in Qt.
#include "sdk/desktop/XConnection.h"

#include <functional>
#include <string_view>

/// While it lives, an X error is ignored in place of ending the process, as Xlib's own handler would. A
/// window of another process can go away between any two requests about it; the request then fails, and
/// the walk goes on. It waits for the replies of the requests made on `display` before it lets go.
class XErrorTrap
{
public:
    explicit XErrorTrap(Display* connection) : display(connection), replaced(XSetErrorHandler(&Ignore)) {}
    ~XErrorTrap()
    {
        XSync(display, False);
        XSetErrorHandler(replaced);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

private:
    static int Ignore(Display*, XErrorEvent*) { return 0; }

    Display* display;
    XErrorHandler replaced;
};

/// The first window on `display` whose title `isWanted`, or 0, found under an `XErrorTrap`.
inline ::Window FindWindow(Display* display, const std::function<bool(std::string_view)>& isWanted)
{
    const XErrorTrap trap(display);
    const std::function<::Window(::Window)> search = [&](::Window window) -> ::Window {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            const bool found = isWanted(name);
            XFree(name);
            if (found)
                return window;
        }
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        ::Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i)
            found = search(children[i]);
        XFree(children);
        return found;
    };
    return search(DefaultRootWindow(display));
}

/// Sends `window` a window manager's message of `protocol`, such as "WM_DELETE_WINDOW", as a click on its
/// close button does, and returns once the X server has it.
inline void SendProtocolMessage(Display* display, ::Window window, const char* protocol)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, protocol, False));
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}
