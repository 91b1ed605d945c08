#pragma once

#include <memory>

// Include this header last: the macros of Xlib clash with names in Qt.
#include <X11/Xlib.h>

namespace host {

struct CloseDisplay
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

using XConnection = std::unique_ptr<Display, CloseDisplay>;

/// A new connection to the display of the environment, or null.
inline XConnection ConnectToDisplay()
{
    return XConnection(XOpenDisplay(nullptr));
}

} // namespace host
