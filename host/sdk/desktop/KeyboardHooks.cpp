/*
 * Turns raw key events from the X server into hook calls, over a display connection of its own.
 * Read translates what has arrived into a queue, and Deliver later empties it oldest first, so the
 * caller decides when hooks run. The connection lives from the first Add to the Remove that leaves
 * no hook. Hook ids only grow, and `running` holds the id from which CallNext looks for the next
 * older hook.
 */
#include "sdk/desktop/KeyboardHooks.h"

#include "sdk/core/BusyScope.h"

#include <QScopedValueRollback>
#include <QSocketNotifier>

#include "sdk/desktop/XConnection.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace host {
namespace {

/// 0 for a key that hooks do not hear of.
int VirtualKeyOf(Display* display, KeyCode code)
{
    // On some layouts the digits are on the shifted level.
    for (const int level : {0, 1}) {
        // On a French layout, the key that gives an ampersand at level 0 gives 1 at level 1, and
        // so is reported as 1.
        const KeySym symbol = XkbKeycodeToKeysym(display, code, 0, level);
        switch (symbol) {
        case XK_Control_L: return VK_LCONTROL;
        case XK_Control_R: return VK_RCONTROL;
        case XK_Alt_L: return VK_LMENU;
        case XK_Alt_R: return VK_RMENU;
        }
        if (symbol >= XK_0 && symbol <= XK_9)
            return static_cast<int>(symbol);
    }
    return 0;
}

bool SelectRawKeys(Display* display)
{
    // From version 2.1 on, raw events come during a grab too.
    int major = 2;
    int minor = 1;
    if (XIQueryVersion(display, &major, &minor) != Success)
        return false;

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    // Makes sure that the server has handled the selection before Add returns.
    XSync(display, False);
    return true;
}

} // namespace

struct KeyboardHooks::Connection
{
    explicit Connection(XConnection opened) : display(std::move(opened)) {}

    // Must stay ahead of the notifier, which takes its socket from it and has to be destroyed
    // before the connection closes.
    XConnection display;
    QSocketNotifier notifier{ConnectionNumber(display.get()), QSocketNotifier::Read};
};

KeyboardHooks::KeyboardHooks(std::function<void()> onReadable) : readable(std::move(onReadable)) {}

KeyboardHooks::~KeyboardHooks() = default;

HHOOK KeyboardHooks::Add(HOOKPROC proc)
{
    if (!connection) {
        XConnection display = ConnectToDisplay();
        // On failure nothing is stored, so a later Add tries afresh.
        if (!display || !SelectRawKeys(display.get()))
            return 0;
        connection = std::make_unique<Connection>(std::move(display));
        QObject::connect(&connection->notifier, &QSocketNotifier::activated, readable);
    }
    // Ids start at 1, which leaves 0 to mean none.
    hooks.emplace(++newest, proc);
    return newest;
}

void KeyboardHooks::Remove(HHOOK hook)
{
    hooks.erase(hook);
    if (hooks.empty()) {
        // Keys still queued are dropped along with the connection.
        connection.reset();
        keys.clear();
    }
}

std::intptr_t KeyboardHooks::CallNext(int code, KeyMessage message, const KBDLLHOOKSTRUCT* key)
{
    // With hooks 1, 2 and 4 and 4 running, this finds 4, and the entry before it is 2. That also
    // holds if 4 has just removed itself.
    const auto notOlder = hooks.lower_bound(running);
    if (notOlder == hooks.begin())
        return 0;
    // Copied, because the hook may remove its own entry during the call.
    const auto [hook, proc] = *std::prev(notOlder);
    const QScopedValueRollback<HHOOK> calling(running, hook);
    return proc(code, message, key);
}

void KeyboardHooks::Sync()
{
    if (connection)
        XSync(connection->display.get(), False);
}

void KeyboardHooks::Read()
{
    if (!connection)
        return;
    Display* display = connection->display.get();
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (!XGetEventData(display, &event.xcookie))
            continue;
        const auto& raw = *static_cast<const XIRawEvent*>(event.xcookie.data);
        if (const int key = VirtualKeyOf(display, static_cast<KeyCode>(raw.detail))) {
            const bool alt = key == VK_LMENU || key == VK_RMENU;
            const KeyMessage message = raw.evtype == XI_RawKeyPress ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN)
                                                                    : (alt ? WM_SYSKEYUP : WM_KEYUP);
            keys.push_back({static_cast<std::uint32_t>(raw.time), message, {key}});
        }
        XFreeEventData(display, &event.xcookie);
    }
}

// With `until` at 5 and a key stamped 0xFFFFFFFE, the difference is 7, so the key counts as
// earlier and is delivered.
void KeyboardHooks::Deliver(std::optional<std::uint32_t> until)
{
    const BusyScope busy;
    // The server's clock wraps round, so times are compared by their difference.
    while (!keys.empty() && (!until || static_cast<std::int32_t>(*until - keys.front().time) >= 0)) {
        // Copied and taken off first, since a hook that calls Remove may clear the queue.
        const Key key = keys.front();
        keys.pop_front();
        // One past the newest id, so that CallNext begins with the newest hook.
        const QScopedValueRollback<HHOOK> fromNewest(running, newest + 1);
        CallNext(0, key.message, &key.data);
    }
}

} // namespace host
