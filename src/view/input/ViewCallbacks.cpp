// The window and the hook exist only while the view does, so every callback here finds it.

#include "view/input/ViewCallbacks.h"

#include "model/PolyAccess.h"
#include "view/HalvexView.h"
#include "view/ToolWindowLink.h"

#include "sdk/desktop/NativeInput.h"

#include <GLFW/glfw3.h>

namespace {

ViewButton ButtonOf(int glfwButton)
{
    switch (glfwButton) {
    case GLFW_MOUSE_BUTTON_LEFT: return ViewButton::Left;
    case GLFW_MOUSE_BUTTON_RIGHT: return ViewButton::Right;
    case GLFW_MOUSE_BUTTON_MIDDLE: return ViewButton::Middle;
    default: return ViewButton::Other;
    }
}

void OnViewCursorPos(GLFWwindow* /*window*/, double x, double y)
{
    GetHalvexView()->OnCursorMove({static_cast<float>(x), static_cast<float>(y)});
}

void OnViewMouseButton(GLFWwindow* /*window*/, int button, int action, int /*modifierBits*/)
{
    HalvexView& view = *GetHalvexView();
    if (view.ToolWindow())
        ToolWindowLink::Focus(*view.ToolWindow());
    // Not the present time: on a large mesh, drawing the first click can outlast a double click.
    const InputClock::time_point time{std::chrono::milliseconds(GetMessageTime())};
    view.OnMouseButton(ButtonOf(button), action == GLFW_PRESS, time);
}

void OnViewKey(GLFWwindow* /*window*/, int key, int /*scanCode*/, int action, int /*modifierBits*/)
{
    HalvexView& view = *GetHalvexView();
    if (action != GLFW_REPEAT) {
        if (key == GLFW_KEY_LEFT_CONTROL || key == GLFW_KEY_RIGHT_CONTROL)
            view.modifiers.ctrl = action == GLFW_PRESS;
        if (key == GLFW_KEY_LEFT_ALT || key == GLFW_KEY_RIGHT_ALT)
            view.modifiers.alt = action == GLFW_PRESS;
    }
    view.EnableHoverTracking();
}

void OnViewScroll(GLFWwindow* /*window*/, double /*xOffset*/, double yOffset)
{
    GetHalvexView()->OnScroll(static_cast<float>(yOffset));
}

void OnViewWindowSize(GLFWwindow* /*window*/, int width, int height)
{
    GetHalvexView()->Resize(width, height);
}

void OnViewWindowRefresh(GLFWwindow* /*window*/)
{
    GetHalvexView()->Redraw();
}

void OnViewWindowClose(GLFWwindow* /*window*/)
{
    if (HvxWindow* toolWindow = GetHalvexView()->ToolWindow())
        ToolWindowLink::Close(*toolWindow);
}

void SetViewCallbacks(bool attached)
{
    GLFWwindow* window = GetViewWindow();
    glfwSetCursorPosCallback(window, attached ? OnViewCursorPos : nullptr);
    glfwSetKeyCallback(window, attached ? OnViewKey : nullptr);
    glfwSetWindowCloseCallback(window, attached ? OnViewWindowClose : nullptr);
    glfwSetWindowSizeCallback(window, attached ? OnViewWindowSize : nullptr);
    glfwSetWindowRefreshCallback(window, attached ? OnViewWindowRefresh : nullptr);
    glfwSetScrollCallback(window, attached ? OnViewScroll : nullptr);
    glfwSetMouseButtonCallback(window, attached ? OnViewMouseButton : nullptr);
}

std::intptr_t KeyboardHookProc(int code, KeyMessage message, const KBDLLHOOKSTRUCT* keyData)
{
    HalvexView& view = *GetHalvexView();
    const int key = keyData->vkCode;
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (key == VK_CONTROL || key == VK_LCONTROL || key == VK_RCONTROL)
        view.modifiers.ctrl = down;
    if (key == VK_MENU || key == VK_LMENU || key == VK_RMENU)
        view.modifiers.alt = down;

    const auto isPoly = [](const UVClusterData* data) { return GetBasePolyObject(data->node) != nullptr; };
    if (down && key >= '1' && key <= '5' && std::ranges::count_if(view.CollectClusterData(), isPoly) == 1)
        view.DisableHoverTracking();
    return CallNextHookEx(code, message, keyData);
}

} // namespace

void AttachViewCallbacks()
{
    SetViewCallbacks(true);
    GetHalvexView()->EnableHoverTracking();
}

void DetachViewCallbacks()
{
    SetViewCallbacks(false);
}

Registration InstallKeyboardHook()
{
    return Registration(
        [hook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHookProc)] { UnhookWindowsHookEx(hook); });
}
