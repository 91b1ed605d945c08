#pragma once

#include "sdk/core/Types.h"

#include <QMainWindow>

namespace MaxSDK {

/// A plugin's top-level window. The host closes it when it ends.
class QmaxMainWindow : public QMainWindow
{
public:
    enum class DockType
    {
        Standalone = 0,
        /// Goes with the host's main window: it floats, and does not keep the application running.
        Dockable = 1,
    };

    using QMainWindow::QMainWindow;

    void setMaxDockType(DockType type) { setAttribute(Qt::WA_QuitOnClose, type == DockType::Standalone); }
};

/// Tells the host of a native window that is embedded in a Qt window. From then on the window keeps its
/// picture when a dialog covers it.
class QMaxWinHost
{
public:
    explicit QMaxWinHost(HWND embedded);
};

/// Tells the host which window holds the embedded one. From then on it also gets the keys that are pressed
/// over the embedded window, and becomes active at a click there.
class QmaxDockingWinHost
{
public:
    explicit QmaxDockingWinHost(QWidget& window);
};

} // namespace MaxSDK

constexpr int GWLP_HWNDPARENT = -8;

/// Makes `owner` the owner of `window`, which is shown already and stays above it from then on.
void SetWindowLongPtrW(HWND window, int index, HWND owner);
