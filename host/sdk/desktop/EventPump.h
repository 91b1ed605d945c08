#pragma once

#include "sdk/desktop/GlfwPump.h"
#include "sdk/desktop/KeyboardHooks.h"

#include <QAbstractNativeEventFilter>

namespace host {

/// Hands node events, hooked keys and the input of GLFW windows to the plugins from Qt's event loop, in the
/// order in which they happened and never while the host is busy. It uses no timer.
class EventPump final : private QObject, private QAbstractNativeEventFilter
{
public:
    EventPump();
    ~EventPump() override;

    /// The desktop's pump; null without a desktop.
    static EventPump* Current();

    /// Handles all that the X server has sent up to now.
    void CatchUp();

    GlfwPump glfw{[this] { Run(); }};
    KeyboardHooks hooks{[this] { Run(); }};

private:
    void Run();
    bool eventFilter(QObject* receiver, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& kind, void* message, long* result) override;
};

} // namespace host
