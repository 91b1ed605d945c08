/*
 * Ties the event pump's lifetime to the scene's main window, and brings scene, Qt and plugin
 * windows up to date on request.
 */
#include "sdk/desktop/Desktop.h"

#include "sdk/core/BusyScope.h"
#include "sdk/desktop/EventPump.h"
#include "sdk/desktop/QmaxWindows.h"
#include "sdk/desktop/Theme.h"
#include "sdk/scene/Scene.h"

#include <QApplication>

#include "sdk/desktop/XConnection.h"

namespace host {
namespace {

void DeleteClosedWindows()
{
    // Processing events alone can leave deferred deletions waiting, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

Desktop::Desktop(QWidget& mainWindow) : pump(std::make_unique<EventPump>())
{
    ApplyDarkTheme(mainWindow);
    GetScene().SetMainWindow(&mainWindow);
}

Desktop::~Desktop()
{
    // This works only while the pump exists; as a member it outlives the destructor's body.
    ClosePluginWindows();
    DeleteClosedWindows();
    GetScene().SetMainWindow(nullptr);
}

std::shared_ptr<void> HoldDisplay()
{
    return ConnectToDisplay();
}

void Settle()
{
    if (IsBusy())
        return;
    GetScene().DeliverEvents();
    if (EventPump* pump = EventPump::Current()) {
        DeleteClosedWindows();
        QCoreApplication::processEvents();
        pump->CatchUp();
        // Handling the events may have closed more windows.
        DeleteClosedWindows();
    }
}

void ClosePluginWindows()
{
    if (!EventPump::Current())
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<MaxSDK::QmaxMainWindow*>(window))
            window->close();
}

} // namespace host
