#pragma once

#include "support/DesktopTest.h"

#include "app/Document.h"
#include "app/MainWindow.h"

#include <stdexcept>

/// A shown main window on a private display, over a scene of one selected grid.
class MainWindowFixture : public DesktopTest
{
protected:
    MainWindowFixture() { window.show(); }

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
