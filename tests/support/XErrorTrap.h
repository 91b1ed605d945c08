#pragma once

// Include this header last: it brings in Xlib, whose macros clash with names in Qt.
#include "sdk/desktop/XConnection.h"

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
