#pragma once

#include "sdk/desktop/NativeInput.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace host {

/// The desktop-wide keyboard hooks, on XInput 2 raw key events. The X server is asked for those only while a
/// hook is installed, and all but Ctrl, Alt and the digits are dropped as they are read.
class KeyboardHooks
{
public:
    /// `onReadable` is called from the event loop when keys have arrived.
    explicit KeyboardHooks(std::function<void()> onReadable);
    ~KeyboardHooks();

    /// Returns 0 when the display has no XInput 2.
    HHOOK Add(HOOKPROC proc);
    void Remove(HHOOK hook);
    /// Calls the hook that is next older than the running one.
    std::intptr_t CallNext(int code, KeyMessage message, const KBDLLHOOKSTRUCT* key);

    /// Waits until the X server has sent all that it has.
    void Sync();
    /// Takes in what has arrived.
    void Read();
    /// Calls the hooks for the keys that were read: all of them, or those up to the server's time `until`.
    void Deliver(std::optional<std::uint32_t> until);

private:
    struct Connection;

    struct Key
    {
        std::uint32_t time;
        KeyMessage message;
        KBDLLHOOKSTRUCT data;
    };

    std::function<void()> readable;
    std::unique_ptr<Connection> connection;
    std::map<HHOOK, HOOKPROC> hooks;
    std::deque<Key> keys;
    HHOOK newest = 0;
    HHOOK running = 0;
};

} // namespace host
