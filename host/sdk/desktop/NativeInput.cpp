/*
 * Forwards the plugins' input calls to the pump of the current desktop, which is looked up anew on
 * every call. Without one, they do nothing or return 0, except that glfwGetWin32Window still
 * returns the handle.
 */
#include "sdk/desktop/NativeInput.h"

#include "sdk/desktop/EventPump.h"

#include <cassert>

#define GLFW_INCLUDE_NONE
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

using host::EventPump;

HWND glfwGetWin32Window(GLFWwindow* window)
{
    const HWND handle = glfwGetX11Window(window);
    // Asking for the handle is what makes the pump watch the window; watching it again adds no
    // second entry.
    if (EventPump* pump = EventPump::Current())
        pump->glfw.Watch(handle);
    return handle;
}

void SetCursor(HCURSOR cursor)
{
    if (EventPump* pump = EventPump::Current())
        pump->glfw.ShowCursor(cursor);
}

std::uint32_t GetMessageTime()
{
    const EventPump* pump = EventPump::Current();
    return pump ? pump->glfw.HandledInputTime() : 0;
}

HHOOK SetWindowsHookExW([[maybe_unused]] int kind, HOOKPROC proc)
{
    // Where asserts are compiled out, `kind` goes unread.
    assert(kind == WH_KEYBOARD_LL);
    EventPump* pump = EventPump::Current();
    return pump ? pump->hooks.Add(proc) : 0;
}

void UnhookWindowsHookEx(HHOOK hook)
{
    if (EventPump* pump = EventPump::Current())
        pump->hooks.Remove(hook);
}

std::intptr_t CallNextHookEx(int code, KeyMessage message, const KBDLLHOOKSTRUCT* key)
{
    EventPump* pump = EventPump::Current();
    return pump ? pump->hooks.CallNext(code, message, key) : 0;
}
