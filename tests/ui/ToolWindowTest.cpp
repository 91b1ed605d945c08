#include "ui/ToolWindowFixture.h"

#include "support/Pixels.h"
#include "support/RealInput.h"
#include "support/ScriptLines.h"

#include "ui/QHvxControlsWidget.h"
#include "ui/Resources.h"

#include "app/MainWindow.h"
#include "sdk/core/BusyScope.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>

#include <string_view>

// X11 last: its macros would break the Qt headers.
#include "support/XErrorTrap.h"

#include <X11/Xutil.h>

namespace {

/// How many columns of `picture`, from its left and from its right edge, hold nothing but the colour of its
/// top left corner.
std::pair<int, int> EmptyColumnsOnEachSide(const QImage& picture)
{
    const auto empty = [&](int x) {
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixel(x, y) != picture.pixel(0, 0))
                return false;
        return true;
    };
    int left = 0;
    while (left < picture.width() && empty(left))
        ++left;
    int right = 0;
    while (right < picture.width() && empty(picture.width() - 1 - right))
        ++right;
    return {left, right};
}

/// Collects what Qt reports while it lives, as the host would print it.
class QtMessages
{
public:
    QtMessages() : previous(qInstallMessageHandler(&Collect)) {}
    ~QtMessages()
    {
        qInstallMessageHandler(previous);
        collected.clear();
    }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    const std::vector<std::string>& Collected() const { return collected; }

private:
    static void Collect(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& message)
    {
        collected.push_back(message.toStdString());
    }

    static inline std::vector<std::string> collected;
    QtMessageHandler previous;
};

class ToolWindow : public ToolWindowFixture
{
protected:
    ToolWindow() { OpenTool(); }

    static QScrollArea& Rollup() { return *Window().findChild<QScrollArea*>(); }

    static const QWidget& PageOf(const QWidget& control)
    {
        const QWidget* page = &control;
        while (page->objectName() != "RollupPage")
            page = page->parentWidget();
        return *page;
    }

    void PointAt(const QWidget& control)
    {
        input.MoveTo(Window().winId(), control.mapTo(&Window(), {10, control.height() / 2}));
    }

    INode& node = AddPoly(Grid(2, 2));
    RealInput input;
};

TEST_F(ToolWindow, ShowsFourteenPagesInOrderWithNothingCutOffAndEachLabelByItsBox)
{
    QStringList titles;
    for (const auto* page : Window().findChildren<QWidget*>("RollupPage"))
        titles << page->accessibleName();
    EXPECT_EQ(
        titles.join(", ").toStdString(),
        "Subobject Selection, Seams Display, UV Packing, Texel Density, Grouping, UV Topology, Flattening, "
        "Align, Rotate, Scale, Sort By Size, Backdrop Image, Modeling, About");
    EXPECT_EQ(Page("About").findChild<QLabel*>()->text().toStdString(), "Halvex v0.1.14 Beta");

    // Pages stand a few pixels apart, and each title sits right on its panel.
    const QList<QWidget*> pages = Window().findChildren<QWidget*>("RollupPage");
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i]->accessibleName().toStdString());
        const QRect title = pages[i]->layout()->itemAt(0)->widget()->geometry();
        EXPECT_EQ(pages[i]->layout()->itemAt(1)->widget()->geometry().top(), title.bottom() + 1);
        if (i > 0) {
            EXPECT_EQ(pages[i]->geometry().top() - pages[i - 1]->geometry().bottom() - 1, 3);
        }
    }

    EXPECT_LE(Rollup().widget()->width(), Rollup().viewport()->width());
    for (const auto* control : Rollup().widget()->findChildren<QWidget*>())
        if (const QString text = control->property("text").toString(); !text.isEmpty()) {
            EXPECT_GE(control->width(), control->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        }

    // A label stands against the box that it names, but the channel's reads from the left, and the version
    // stands in the middle of its page. Each is looked at with room to spare, since a label as wide as its
    // text ("X:", "Mapping Channel") shows the same whatever its alignment. A glyph may reach a pixel into
    // the room.
    constexpr int room = 40;
    for (auto* label : Rollup().widget()->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        const QRect place = label->geometry();
        label->resize(place.width() + room, place.height());
        const auto [left, right] = EmptyColumnsOnEachSide(label->grab().toImage());
        label->setGeometry(place);
        if (label->text().startsWith("Halvex")) {
            EXPECT_LE(std::abs(left - right), 1);
        } else if (label->text() == "Mapping Channel") {
            EXPECT_GE(right - left, room - 1);
        } else {
            EXPECT_GE(left - right, room - 1);
        }
    }
}

TEST_F(ToolWindow, TheLevelButtonsShowTheirPicturesAtTheSizeTheyAreDrawn)
{
    // The polygon's picture is a lit square, 12 pixels wide inside its outline.
    const QImage picture = Button("Subobject Selection", "Polygon").grab().toImage();
    int widest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        int lit = 0;
        for (int x = 0; x < picture.width(); ++x)
            lit += picture.pixel(x, y) == qRgb(0xFF, 0xB0, 0x40);
        widest = std::max(widest, lit);
    }
    EXPECT_EQ(widest, 12);
}

TEST_F(ToolWindow, EveryLevelOfAScriptShowsInTheHostsToolBarAndOnTheLevelButtons)
{
    host::Document document;
    host::MainWindow hostWindow(document);
    hostWindow.show();
    const QStringList levels = {"Object", "Vertex", "Edge", "Border", "Polygon", "Element"};
    const auto inToolBar = [&] {
        QStringList checked;
        for (const QAction* action : hostWindow.findChild<QToolBar*>()->actions())
            if (action->isChecked() && levels.contains(action->text()))
                checked << action->text();
        return checked;
    };
    const auto onButtons = [&] {
        QStringList checked;
        for (const QString& level : levels.mid(1))
            if (Button("Subobject Selection", level).isChecked())
                checked << level;
        return checked;
    };
    for (const int level : {3, 0, 5, 1, 4, 2}) {
        SCOPED_TRACE(level);
        RunScriptLines(document, "level " + std::to_string(level));
        EXPECT_EQ(scene.GetSubObjectLevel(), SubObjectLevel{level});
        EXPECT_EQ(onButtons(), level == 0 ? QStringList() : QStringList{levels[level]});
        EXPECT_TRUE(WaitUntil([&] { return inToolBar() == QStringList{levels[level]}; }))
            << inToolBar().join(", ").toStdString();
    }
}

TEST_F(ToolWindow, TheSpaceBarPressesNoControlOnceItOpens)
{
    Window().activateWindow();
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeWindow() == &Window(); }));
    const SubObjectLevel level = scene.GetSubObjectLevel();
    input.Type("space");
    input.WaitUntilHandled();
    EXPECT_EQ(scene.GetSubObjectLevel(), level);
    EXPECT_THAT(theHold.UndoNames(), testing::IsEmpty());
    EXPECT_EQ(QApplication::focusWidget(), &Window()) << "not a control, nor the column that scrolls";
}

TEST_F(ToolWindow, BelongsToTheHostsMainWindowUnderItsOwnTitleAndWearsItsLook)
{
    QAbstractButton& button = Button("UV Packing", "Pack UVs");
    EXPECT_EQ(button.grab().toImage().pixelColor(3, button.height() / 2).name().toStdString(), "#565656");
    // Its words are light on the dark pages.
    const QImage words = Rollup().widget()->findChild<QLabel*>()->grab().toImage();
    EXPECT_EQ(LightestPixel(words).name().toStdString(), "#e0e0e0");
    EXPECT_EQ(words.pixelColor(0, 0).name().toStdString(), "#444444");
    // No frame runs round the column of pages: its background reaches its corner.
    EXPECT_EQ(Rollup().grab().toImage().pixelColor(0, 0).name().toStdString(), "#2e2e2e");
    // A field is darker than the page it stands on.
    const QImage field = Field("UV Packing", 1).grab().toImage();
    EXPECT_EQ(field.pixelColor(field.width() / 2, field.height() / 2).name().toStdString(), "#2a2a2a");

    // A window manager keeps an owned window above its owner, and minimises the two together.
    const host::XConnection display = host::ConnectToDisplay();
    ::Window owner = 0;
    ASSERT_TRUE(XGetTransientForHint(display.get(), Window().winId(), &owner));
    EXPECT_EQ(owner, scene.GetMAXHWnd());

    // The window manager's title bar, and its list of windows, name the tool.
    char* title = nullptr;
    ASSERT_TRUE(XFetchName(display.get(), Window().winId(), &title));
    EXPECT_STREQ(title, "Halvex");
    XFree(title);

    // The window that the view draws off screen in is never shown.
    const ::Window offScreen =
        FindWindow(display.get(), [](std::string_view name) { return name == "HalvexOffScreen"; });
    ASSERT_NE(offScreen, 0u);
    XWindowAttributes attributes{};
    {
        // Only round the window that the walk found, which may have gone since: a trap held longer would
        // swallow the product's own X errors as well.
        const XErrorTrap trap(display.get());
        ASSERT_TRUE(XGetWindowAttributes(display.get(), offScreen, &attributes));
    }
    EXPECT_NE(attributes.map_state, IsViewable);
}

TEST_F(ToolWindow, WideningItWidensOnlyTheView)
{
    const auto viewWidth = [] { return Window().width() - Window().Controls().width(); };
    const int before = viewWidth();
    Window().resize(Window().size() + QSize(200, 0));
    input.WaitUntilHandled();
    EXPECT_EQ(Window().Controls().width(), 240);
    EXPECT_EQ(viewWidth(), before + 200);
}

TEST_F(ToolWindow, ShrinkingItLeavesSomeOfTheView)
{
    Window().resize(50, 50);
    input.WaitUntilHandled();
    const QWidget& view = *Window().findChild<QSplitter*>()->widget(0);
    EXPECT_GE(view.width(), 64);
    EXPECT_GE(view.height(), 64);
}

TEST_F(ToolWindow, APageCollapsesAndOpensAtAClickOnItsTitle)
{
    auto& title = *Page("Align").findChild<QAbstractButton*>("RollupTitle");
    // The arrow before the name points at the page when it is open.
    EXPECT_EQ(title.text(), "▾ Align");
    Click(title);
    EXPECT_FALSE(Button("Align", "Rotate To Optimal").isVisible());
    EXPECT_EQ(title.text(), "▸ Align");
    // The title takes no keys from a click, or the space bar would open the page again.
    EXPECT_NE(Window().focusWidget(), &title);
    Click(title);
    EXPECT_TRUE(Button("Align", "Rotate To Optimal").isVisible());

    // With every page shut, the pages stand at the top of the column and the room is left below them.
    const QList<QWidget*> pages = Window().findChildren<QWidget*>("RollupPage");
    for (QWidget* page : pages)
        Click(*page->findChild<QAbstractButton*>("RollupTitle"));
    EXPECT_EQ(pages.front()->geometry().top(), 3);
    EXPECT_LT(pages.back()->geometry().bottom(), Rollup().viewport()->height() / 2);
}

TEST_F(ToolWindow, TheWheelStepsAGuardedBoxOnlyAfterAClickAndOtherwiseScrolls)
{
    QWidget& threads = Field("UV Packing", 1);
    PointAt(threads);
    input.Wheel(-1);
    EXPECT_EQ(tool.GetPackerNumThreads(), 6);
    EXPECT_GT(Rollup().verticalScrollBar()->value(), 0);

    PointAt(threads);
    input.Click();
    input.Wheel(-1);
    EXPECT_EQ(tool.GetPackerNumThreads(), 5);
}

TEST_F(ToolWindow, TheWheelOverAnyBoxWithoutTheFocusScrollsTheColumnAndLeavesTheValue)
{
    // As the user works in it: a box may take the focus only in the active window.
    Window().activateWindow();
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeWindow() == &Window(); }));
    QScrollBar& scrollBar = *Rollup().verticalScrollBar();
    const QList<QAbstractSpinBox*> boxes = Rollup().widget()->findChildren<QAbstractSpinBox*>();
    ASSERT_EQ(boxes.size(), 15) << "the boxes of all fourteen pages";
    for (QAbstractSpinBox* box : boxes) {
        for (int turn = 1; turn <= 3; ++turn) {
            SCOPED_TRACE(testing::Message()
                         << "the box that shows " << box->text().toStdString() << " on "
                         << PageOf(*box).accessibleName().toStdString() << ", turn " << turn);
            // The box under the pointer, away from the ends of the column where that can be.
            Rollup().ensureWidgetVisible(box, 0, Rollup().viewport()->height() / 3);
            PointAt(*box);
            const QString value = box->text();
            const int scrolled = scrollBar.value();
            const bool down = scrolled < scrollBar.maximum();
            input.Wheel(down ? -1 : 1);
            EXPECT_EQ(box->text(), value);
            EXPECT_FALSE(box->hasFocus());
            EXPECT_TRUE(down ? scrollBar.value() > scrolled : scrollBar.value() < scrolled)
                << "the column did not scroll";
        }
    }
}

TEST_F(ToolWindow, AClickInTheViewTakesTheKeysBackFromASpinBoxForTheHost)
{
    int presses = 0;
    QAction shortcut(&mainWindow);
    shortcut.setShortcut(Qt::Key_2);
    shortcut.setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(&shortcut, &QAction::triggered, [&] { ++presses; });
    mainWindow.addAction(&shortcut);
    mainWindow.setGeometry(1400, 900, 50, 50);
    mainWindow.show();

    PointAt(Field("UV Packing", 1));
    input.Click();
    input.MoveTo(GetHalvexView()->NativeWindow(), {20, 20});
    input.Click();
    input.Type("2");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(tool.GetPackerNumThreads(), 6);
}

TEST_F(ToolWindow, TheViewKeepsItsPictureWhenItIsUncoveredAndShowsItAsItOpensWhileTheHostIsBusy)
{
    input.WaitUntilHandled();
    const QImage drawn = ViewPicture();
    {
        const host::BusyScope busy;
        mainWindow.setGeometry(Window().geometry());
        mainWindow.show();
        input.WaitUntilHandled();
        mainWindow.hide();
        EXPECT_TRUE(ViewPicture() == drawn);
    }

    // A script may open the tool and go straight on with a long command: the view draws itself at once,
    // not only at the first event that the host hands it.
    CloseTool();
    const host::BusyScope busy;
    Call("OpenHalvex");
    input.WaitUntilHandled();
    const QImage opened = ViewPicture();
    // In the middle of a square of the grid, off the shell and on it.
    const QSize square = opened.size() / 20;
    for (const QPoint place : {QPoint(1, 19), QPoint(15, 5)}) {
        const QPoint middle(place.x() * square.width() + square.width() / 2,
                            place.y() * square.height() + square.height() / 2);
        EXPECT_EQ(opened.pixelColor(middle), drawn.pixelColor(middle));
    }
}

TEST_F(ToolWindow, ACloseRequestToEitherWindowEndsTheToolAndLeavesNoCallbackNorXError)
{
    const QtMessages messages;
    for (const bool toView : {false, true}) {
        OpenTool();
        input.RequestClose(toView ? GetHalvexView()->NativeWindow() : Window().winId());
        ASSERT_TRUE(WaitUntil([] { return !GetHalvexView(); }));
        EXPECT_EQ(scene.NumCallbacks(), 0);
        // Qt hands the view's window back to the screen before the view destroys it over a connection of
        // its own; the other way round the X server refuses Qt, which then prints an error for the host.
        input.WaitUntilHandled();
        EXPECT_THAT(messages.Collected(), testing::IsEmpty());
    }
}

TEST_F(ToolWindow, WithoutARollupWindowTheColumnStaysEmptyAndSaysSo)
{
    CloseTool();
    const ModuleResources none;
    const QScopedValueRollback<HINSTANCE> noDialogs(hInstance, &none);
    OpenTool();
    tool.SetGroupID(3);
    EXPECT_TRUE(Window().Controls().children().isEmpty());
    EXPECT_THAT(listener, testing::HasSubstr("no rollup window"));
}

} // namespace
