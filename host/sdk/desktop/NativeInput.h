#pragma once

#include "sdk/core/Types.h"

struct GLFWwindow;

/// The native handle of a GLFW window, fit for `QWindow::fromWinId`. From this call until GLFW is terminated,
/// the host pumps the events of GLFW. The window must live as long.
HWND glfwGetWin32Window(GLFWwindow* window);

/// Shows `cursor` over the plugin's GLFW windows.
void SetCursor(HCURSOR cursor);

/// When the input event that a GLFW window is handling was made, in milliseconds of a clock that wraps round.
std::uint32_t GetMessageTime();

constexpr int WH_KEYBOARD_LL = 13;

enum KeyMessage
{
    WM_KEYDOWN = 0x100,
    WM_KEYUP = 0x101,
    WM_SYSKEYDOWN = 0x104,
    WM_SYSKEYUP = 0x105,
};

/// The digit keys have the codes of their characters.
enum VirtualKey
{
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
};

struct KBDLLHOOKSTRUCT
{
    int vkCode = 0;
};

using HOOKPROC = std::intptr_t (*)(int code, KeyMessage message, const KBDLLHOOKSTRUCT* key);
/// 0 for none.
using HHOOK = int;

/// Calls `proc` from the event loop when Ctrl, Alt or a digit goes down or up anywhere on the desktop. The
/// newest hook is called first, and passes the key on with `CallNextHookEx`. Returns 0 without a desktop.
HHOOK SetWindowsHookExW(int kind, HOOKPROC proc);
void UnhookWindowsHookEx(HHOOK hook);
std::intptr_t CallNextHookEx(int code, KeyMessage message, const KBDLLHOOKSTRUCT* key);
