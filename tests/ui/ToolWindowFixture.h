#pragma once

#include "support/ViewTest.h"

#include "ui/HvxWindow.h"

#include <QAbstractButton>
#include <QScreen>
#include <QTest>

/// Finds the controls of the open tool window as a user does: by page, and by caption or place.
class ToolWindowFixture : public ViewTest
{
protected:
    static HvxWindow& Window() { return *GetHalvexView()->ToolWindow(); }

    /// What the screen shows of the view.
    static QImage ViewPicture()
    {
        return Window().screen()->grabWindow(GetHalvexView()->NativeWindow()).toImage();
    }

    /// The control on a page whose caption, or accessible name, is `caption`.
    static QAbstractButton& Button(const QString& page, const QString& caption)
    {
        for (auto* button : Page(page).findChildren<QAbstractButton*>())
            if (button->text() == caption || button->accessibleName() == caption)
                return *button;
        throw std::runtime_error("no button " + caption.toStdString());
    }

    /// The spin box or slider of a page that comes at `place`, counted from 0.
    static QWidget& Field(const QString& page, int place)
    {
        for (auto* control : Page(page).findChildren<QWidget*>())
            if (control->property("singleStep").isValid() && place-- == 0)
                return *control;
        throw std::runtime_error("no such field on " + page.toStdString());
    }

    static void Click(QAbstractButton& button)
    {
        QTest::mouseClick(&button, Qt::LeftButton, {}, {8, button.height() / 2});
        host::Settle();
    }

    static QWidget& Page(const QString& title)
    {
        for (auto* page : Window().findChildren<QWidget*>("RollupPage"))
            if (page->accessibleName() == title)
                return *page;
        throw std::runtime_error("no page " + title.toStdString());
    }

    KVZellInterface& tool = *GetKVZellInterface();
};
