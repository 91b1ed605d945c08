#pragma once

#include "support/DesktopTest.h"

#include "app/Document.h"
#include "app/MainWindow.h"

#include <chrono>
#include <stdexcept>

/// How soon a user expects the window to show what they did: it waits at most 0.3 s before it refreshes, and
/// the rest is room for a loaded machine. A refresh held back for seconds does not come within it.
constexpr std::chrono::milliseconds atOnce(1500);

/// A shown main window on a private display, over a scene of one selected grid.
class MainWindowFixture : public DesktopTest
{
protected:
    MainWindowFixture() { window.show(); }

    /// Returns once the window has refreshed, with no refresh left pending, or fails when it does not at
    /// once. A control that Qt sets itself at a click may show the right state before the refresh, which
    /// would then put another one right and hide its fault; after the refresh, what the window shows is its
    /// answer.
    void WaitUntilRefreshed()
    {
        // Only a refresh puts the title's mark right again.
        window.setWindowModified(!host::GetScene().IsSaveRequired());
        host::GetScene().ForceCompleteRedraw();
        ASSERT_TRUE(
            WaitUntil([&] { return window.isWindowModified() == host::GetScene().IsSaveRequired(); }, atOnce))
            << "the window did not refresh";
    }

    template <class Widget>
    Widget& Find() const
    {
        for (QWidget* child : window.findChildren<QWidget*>())
            if (auto* found = dynamic_cast<Widget*>(child))
                return *found;
        throw std::invalid_argument("no such widget");
    }

    host::Document document;
    host::MainWindow window{document};
    INode& grid = AddPoly(Grid(2, 2), "grid");
};
