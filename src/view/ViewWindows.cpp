/*
 * Starts GLFW, makes two hidden windows with separate contexts and switches between them. The view
 * window's context is the resting state: the constructor ends with it current, and the off-screen
 * one is only lent out through a Registration.
 */
#include "view/ViewWindows.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

/// Nothing is drawn into the off-screen window itself, and its pixels would cost time and memory.
constexpr int offScreenSide = 64;

[[noreturn]] void ThrowGlfwError()
{
    const char* description = nullptr;
    // The description is null when GLFW has recorded no error, hence the fallback text.
    glfwGetError(&description);
    throw ViewWindowError(description ? description : "no window could be created");
}

/// Leaves the window's context current.
GLFWwindow* CreateHiddenWindow(int width, int height, const char* title)
{
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(width, height, title, nullptr, nullptr);
    if (!window)
        ThrowGlfwError();
    glfwMakeContextCurrent(window);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return window;
}

} // namespace

ViewWindows::ViewWindows(int width, int height)
{
    if (!glfwInit())
        ThrowGlfwError();
    // Held before any window is made, so that a throw further down still ends GLFW.
    glfw = Registration(glfwTerminate);

    offScreen = CreateHiddenWindow(offScreenSide, offScreenSide, "HalvexOffScreen");
    // GLEW needs a current context, which the window just made provides.
    if (glewInit() != GLEW_OK || !GLEW_VERSION_3_3)
        throw ViewWindowError("OpenGL 3.3 is not available");
    onScreen = CreateHiddenWindow(width, height, "Halvex");
}

void ViewWindows::MakeCurrent() const
{
    if (glfwGetCurrentContext() != onScreen)
        glfwMakeContextCurrent(onScreen);
}

Registration ViewWindows::UseOffScreenContext() const
{
    GLFWwindow* previous = glfwGetCurrentContext();
    // A nested call gets an empty registration, so that only the outermost one switches back.
    if (previous == offScreen)
        return {};
    glfwMakeContextCurrent(offScreen);
    return Registration([this] { MakeCurrent(); });
}
