#pragma once

#include <sys/types.h>

#include <string>

/// Starts a private X server with OpenGL, once in a process, and sets `DISPLAY` to it for this process and
/// its children. The server ends with the process. Throws when it cannot be started.
void StartVirtualDisplay();

/// Also creates the `QApplication` on that display, once in a process.
void StartApplication();

/// A private X server of its own, which ends with the object or with the process.
class VirtualServer
{
public:
    struct Options
    {
        /// The display to take, such as ":7"; empty for a free number of the server's own choosing.
        std::string name = {};
        /// Whether the server resets when its last client leaves, as it does by default.
        bool resets = false;
        /// Whether the server offers OpenGL.
        bool withOpenGL = true;
    };

    /// Returns once the server takes connections. Throws when it cannot be started.
    explicit VirtualServer(const Options& options);
    ~VirtualServer();
    VirtualServer(const VirtualServer&) = delete;
    VirtualServer& operator=(const VirtualServer&) = delete;

    /// Such as ":7".
    const std::string& Name() const { return name; }
    pid_t Process() const { return process; }

private:
    pid_t process = 0;
    std::string name;
};

/// The name of a display that no server holds, for a server that is to come up later. It lies far above the
/// numbers that servers choosing their own take, which count up from 0.
std::string UnusedDisplayName();
