#pragma once

#include "sdk/core/Types.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace host {

/// Stands between GLFW and its X connection, so that a plugin's window gets its input one event at a time and
/// only when the host is ready. Lets go of the connection by itself when GLFW is terminated.
class GlfwPump
{
public:
    /// `onReadable` is called from the event loop when events have arrived.
    explicit GlfwPump(std::function<void()> onReadable);
    ~GlfwPump();

    /// Starts to serve `window`, a window of the running GLFW.
    void Watch(HWND window);
    /// Has the X server keep the picture of a watched window, which cannot be redrawn during a dialog.
    void KeepPicture(HWND window);
    /// Key events are copied to `window` from now on, and a click activates it.
    void SetKeyTarget(QWidget& window) { keyTarget = &window; }
    /// To be called when Qt has received a copied key. Later input waits for that, so as to stay in order.
    void KeyArrived();
    void ShowCursor(HCURSOR cursor);

    /// Waits until the X server has sent all that it has.
    void Sync();
    /// Takes in what has arrived, and returns how many calls of `HandleNext` it takes.
    int Read();
    /// Whether input waits, or a copied key is still on its way to Qt.
    bool HasInput() const;
    /// Drops the waiting presses and moves. Releases stay, so that nothing is left held down.
    void DropInput();
    /// The server's time of the input event that is next.
    std::optional<std::uint32_t> NextInputTime() const;
    /// The same of the one that is being handled, or was last.
    std::uint32_t HandledInputTime() const { return handledInputTime; }
    /// Lets GLFW handle its window events and at most one input event.
    void HandleNext();

private:
    struct Connection;

    std::function<void()> readable;
    std::unique_ptr<Connection> connection;
    QPointer<QWidget> keyTarget;
    std::uint32_t handledInputTime = 0;
};

} // namespace host
