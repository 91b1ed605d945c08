#pragma once

#include <memory>

class QWidget;

namespace host {

class EventPump;

/// The host's hold on the display, for as long as there is one. Needs a `QApplication`.
///
/// It makes `mainWindow` the scene's main window and gives it the dark style sheet. From the event loop it
/// delivers the scene's events and pumps the windows that plugins open with GLFW. Actions of `mainWindow`
/// whose shortcuts have application context also work in plugin windows. It closes those windows when it
/// ends.
class Desktop
{
public:
    explicit Desktop(QWidget& mainWindow);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

private:
    std::unique_ptr<EventPump> pump;
};

/// A connection to the X display of the environment, open for as long as the result lives; null when there is
/// no display.
std::shared_ptr<void> HoldDisplay();

/// Delivers the queued node events, handles the window events that have arrived and deletes closed windows.
/// Works without a display too.
void Settle();

/// Closes the plugins' windows as a user would. They are deleted by the next `Settle`.
void ClosePluginWindows();

} // namespace host
