#include "sdk/desktop/Rollup.h"

#include "support/VirtualDisplay.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <gmock/gmock.h>

namespace {

/// A plugin's panel of two buttons above a row of two, whose layouts ask for margins and spacings of their
/// own.
struct Panel
{
    explicit Panel(int margin, int spacing) : widget(std::make_unique<QWidget>())
    {
        auto* column = new QVBoxLayout(widget.get());
        column->setContentsMargins(margin, margin + 1, margin + 2, margin + 3);
        column->setSpacing(spacing);
        auto* row = new QHBoxLayout;
        row->setSpacing(spacing + 5);
        for (QPushButton*& button : buttons)
            button = new QPushButton("Pack");
        column->addWidget(buttons[0]);
        column->addWidget(buttons[1]);
        column->addLayout(row);
        row->addWidget(buttons[2]);
        row->addWidget(buttons[3]);
    }

    /// Where the user sees the first button, from the panel's corner, and the gaps between buttons.
    struct Spacing
    {
        QPoint inset;
        int belowFirst;
        int belowSecond;
        int acrossRow;
        bool operator==(const Spacing&) const = default;
    };

    Spacing Measured() const
    {
        const auto gapBelow = [](const QWidget& upper, const QWidget& lower) {
            return lower.geometry().top() - upper.geometry().bottom() - 1;
        };
        return {buttons[0]->geometry().topLeft(), gapBelow(*buttons[0], *buttons[1]),
                gapBelow(*buttons[1], *buttons[2]),
                buttons[3]->geometry().left() - buttons[2]->geometry().right() - 1};
    }

    std::unique_ptr<QWidget> widget;
    std::array<QPushButton*, 4> buttons{};
};

void PrintTo(const Panel::Spacing& spacing, std::ostream* out)
{
    *out << "inset (" << spacing.inset.x() << ", " << spacing.inset.y() << "), gaps " << spacing.belowFirst
         << ", " << spacing.belowSecond << ", " << spacing.acrossRow;
}

TEST(Rollup, EveryPageSpacesItsControlsAlikeWhateverItsPanelAskedFor)
{
    StartApplication();
    IRollupWindow rollup(nullptr);
    Panel roomy(17, 13);
    Panel tight(0, 1);
    rollup.AppendRollup(std::move(roomy.widget), "Roomy");
    rollup.AppendRollup(std::move(tight.widget), "Tight");
    rollup.resize(260, 500);
    rollup.show();
    QApplication::processEvents();

    const Panel::Spacing seen = tight.Measured();
    EXPECT_EQ(roomy.Measured(), seen);
    // One gap between controls, across and down, and the controls never touch.
    EXPECT_GT(seen.belowFirst, 0);
    EXPECT_EQ(seen.belowSecond, seen.belowFirst);
    EXPECT_EQ(seen.acrossRow, seen.belowFirst);
    EXPECT_EQ(seen.inset.x(), seen.inset.y());
}

} // namespace
