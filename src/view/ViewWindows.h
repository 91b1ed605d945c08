#pragma once

#include "sdk/core/Registration.h"

#include <stdexcept>

struct GLFWwindow;

/// Says why the view's windows could not be made.
struct ViewWindowError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/// GLFW and the view's two hidden windows. Their OpenGL contexts share no object.
class ViewWindows
{
public:
    /// Leaves the view window's context current. Throws `ViewWindowError` without a display or OpenGL 3.3.
    ViewWindows(int width, int height);

    /// The window that the tool window embeds.
    GLFWwindow* OnScreen() const { return onScreen; }
    void MakeCurrent() const;
    /// Makes the off-screen context current until the result is destroyed, and then the view window's. It is
    /// a compatibility context with alpha blending on, to be drawn in through framebuffer objects only.
    [[nodiscard]] Registration UseOffScreenContext() const;

private:
    /// Ending GLFW destroys both windows.
    Registration glfw;
    GLFWwindow* offScreen = nullptr;
    GLFWwindow* onScreen = nullptr;
};
