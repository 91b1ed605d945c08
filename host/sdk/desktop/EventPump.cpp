#include "sdk/desktop/EventPump.h"

#include "sdk/core/BusyScope.h"
#include "sdk/scene/Scene.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include <xcb/xproto.h>

#include <cassert>

namespace host {
namespace {

EventPump* current = nullptr;

bool IsUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::Shortcut: return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: return event.spontaneous();
    default: return false;
    }
}

} // namespace

EventPump::EventPump()
{
    assert(!current);
    current = this;
    // Xlib also reads events during other calls, and then the socket no longer tells of them.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { Run(); });
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
}

EventPump::~EventPump()
{
    current = nullptr;
}

EventPump* EventPump::Current()
{
    return current;
}

void EventPump::CatchUp()
{
    hooks.Sync();
    glfw.Sync();
    Run();
}

void EventPump::Run()
{
    // The sockets are emptied even when the host is busy, or the event loop of a dialog would spin.
    hooks.Read();
    const int steps = glfw.Read();
    if (QApplication::activeModalWidget()) {
        glfw.DropInput();
        return;
    }
    if (IsBusy())
        return;

    for (int step = 0; step < steps; ++step) {
        GetScene().DeliverEvents();
        hooks.Read();
        hooks.Deliver(glfw.NextInputTime());
        glfw.HandleNext();
    }
    hooks.Deliver(glfw.NextInputTime());
    GetScene().DeliverEvents();

    // What has come in meanwhile waits for one turn of the loop, so that a long drag does not starve Qt.
    if (glfw.Read() > 0)
        QAbstractEventDispatcher::instance()->wakeUp();
}

bool EventPump::eventFilter(QObject* /*receiver*/, QEvent* event)
{
    if (IsUserInput(*event) && !QApplication::activeModalWidget())
        GetScene().DeliverEvents();
    return false;
}

bool EventPump::nativeEventFilter(const QByteArray& /*kind*/, void* message, long* /*result*/)
{
    constexpr int sentByClient = 0x80;
    const int type = static_cast<const xcb_generic_event_t*>(message)->response_type;
    if (type == (XCB_KEY_PRESS | sentByClient) || type == (XCB_KEY_RELEASE | sentByClient))
        glfw.KeyArrived();
    return false;
}

} // namespace host
