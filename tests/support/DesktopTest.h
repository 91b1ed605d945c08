#pragma once

#include "support/SceneTest.h"
#include "support/VirtualDisplay.h"

#include "sdk/desktop/Desktop.h"
#include "sdk/desktop/Dialogs.h"

#include <QWidget>

#include <functional>

/// Lets the host settle again and again until `condition` holds; false when it does not within a minute.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

/// A scene test with a desktop on a private display. The main window is plain, and not shown.
class DesktopTest : public SceneTest
{
private:
    struct Application
    {
        Application() { StartApplication(); }
    } application;

protected:
    ~DesktopTest() override;

    QWidget mainWindow;
    host::Desktop desktop{mainWindow};
};
