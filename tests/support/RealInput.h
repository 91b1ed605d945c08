#pragma once

#include "sdk/core/Types.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

/// The pointer and keyboard of the virtual display, worked through the X server as a user would work them.
/// Each call returns once the host has handled the event. What is still held down at the end is released.
/// Needs a `host::Desktop`.
class RealInput
{
public:
    enum class Button
    {
        Left = 1,
        Middle = 2,
        Right = 3,
    };

    RealInput();
    ~RealInput();

    /// `position` is in pixels from the top left corner of `window`.
    void MoveTo(HWND window, QPoint position);
    void Press(Button button = Button::Left);
    void Release(Button button = Button::Left);
    void Click(Button button = Button::Left);
    /// Sends both clicks before the host handles either.
    void DoubleClick();
    /// Positive steps turn the wheel away from the user.
    void Wheel(int steps);

    /// The picture of the cursor that the X server shows now, with its hot spot first: equal for one shape.
    std::vector<unsigned long> ShownCursor();

    /// Keys go by the names of their X key symbols: "z", "2", "Control_L", "Alt_L", "Shift_L".
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    void Type(const std::string& key);
    /// Sends what the X server sends while `key` is held long enough to repeat: another press, to the window
    /// that keys go to, with no release before it. The keyboard hooks hear nothing of it.
    void Repeat(const std::string& key);

    /// Gives the keyboard to no window, as when another program has it: then only hooks hear of keys.
    void FocusNowhere();

    /// Asks `window` to close, as a window manager does at a click on its close button.
    void RequestClose(HWND window);

    /// Runs `actions` and lets the host handle their events only afterwards, as when it is slow.
    void InOneBurst(const std::function<void()>& actions);
    /// Returns once the host has handled all that the X server has done up to now.
    void WaitUntilHandled();

private:
    struct Connection;

    void SendButton(unsigned button, bool down);
    void SendKey(const std::string& key, bool down);

    std::unique_ptr<Connection> connection;
    std::set<unsigned> buttonsDown;
    std::set<std::string> keysDown;
    bool inBurst = false;
};
