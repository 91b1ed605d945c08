#include "sdk/desktop/QmaxWindows.h"

#include "sdk/desktop/EventPump.h"

#include <cassert>

#include "sdk/desktop/XConnection.h"

MaxSDK::QMaxWinHost::QMaxWinHost(HWND embedded)
{
    if (auto* pump = host::EventPump::Current())
        pump->glfw.KeepPicture(embedded);
}

MaxSDK::QmaxDockingWinHost::QmaxDockingWinHost(QWidget& window)
{
    if (auto* pump = host::EventPump::Current())
        pump->glfw.SetKeyTarget(window);
}

void SetWindowLongPtrW(HWND window, [[maybe_unused]] int index, HWND owner)
{
    assert(index == GWLP_HWNDPARENT);
    // Qt passes an owner on to the window manager only for dialogs, and only as it shows them.
    if (const host::XConnection display = host::ConnectToDisplay())
        XSetTransientForHint(display.get(), window, owner);
}
