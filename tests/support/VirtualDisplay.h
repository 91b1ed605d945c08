#pragma once

/// Starts a private X server with OpenGL, once in a process, and sets `DISPLAY` to it for this process and
/// its children. The server ends with the process. Throws when it cannot be started.
void StartVirtualDisplay();

/// Also creates the `QApplication` on that display, once in a process.
void StartApplication();
