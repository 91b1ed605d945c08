/*
 * Builds a scrolling column of collapsible pages and the dialog that holds it.
 * `CreateDialogParamW` names the column after its control ID, `GetDlgItem` finds it by that name,
 * and `GetIRollup` casts it so that `AppendRollup` can be called. Qt parents own the widgets, so
 * deleting the dialog deletes the pages and panels too.
 */
#include "sdk/desktop/Rollup.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int pageGap = 3;
constexpr int panelMargin = 6;
constexpr int controlGap = 4;

QVBoxLayout* MakeColumn(QWidget& widget, int gap)
{
    auto* column = new QVBoxLayout(&widget);
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(gap);
    return column;
}

void ApplyHostMargins(QWidget& panel)
{
    // The search is recursive, so nested layouts get the spacing too. Only a layout that sits
    // directly on a widget gets margins; on nested ones they would add up.
    for (QLayout* layout : panel.findChildren<QLayout*>()) {
        layout->setSpacing(controlGap);
        if (layout->parent()->isWidgetType())
            layout->setContentsMargins(panelMargin, panelMargin, panelMargin, panelMargin);
    }
}

QPushButton* MakeTitleBar(QWidget& panel, const QString& title)
{
    auto* bar = new QPushButton;
    bar->setObjectName("RollupTitle");
    bar->setFocusPolicy(Qt::TabFocus);
    const auto showState = [bar, title](bool open) { bar->setText((open ? "▾ " : "▸ ") + title); };
    showState(true);
    // With the panel as context, the connection ends when the panel is destroyed. `isHidden` tells
    // the panel's own state, even while a parent is not shown.
    QObject::connect(bar, &QPushButton::clicked, &panel, [&panel, showState] {
        panel.setVisible(panel.isHidden());
        showState(!panel.isHidden());
    });
    return bar;
}

} // namespace

IRollupWindow::IRollupWindow(QWidget* parent) : QScrollArea(parent)
{
    auto* content = new QWidget;
    content->setObjectName("RollupPages");
    pages = MakeColumn(*content, pageGap);
    pages->addStretch();

    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void IRollupWindow::AppendRollup(std::unique_ptr<QWidget> panel, const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName("RollupPage");
    page->setAccessibleName(title);
    ApplyHostMargins(*panel);

    QVBoxLayout* column = MakeColumn(*page, 0);
    column->addWidget(MakeTitleBar(*panel, title));
    column->addWidget(panel.release());
    // The last item is the stretch, which keeps the pages at the top, so the first page goes in at
    // 0 and the second at 1.
    pages->insertWidget(pages->count() - 1, page);
}

std::unique_ptr<QWidget> CreateDialogParamW(HINSTANCE instance, int templateID)
{
    if (!instance)
        return nullptr;
    const auto found = std::ranges::find(instance->dialogs, templateID, &DialogResource::id);
    if (found == instance->dialogs.end())
        return nullptr;

    auto dialog = std::make_unique<QWidget>();
    auto* control = new IRollupWindow(dialog.get());
    control->setObjectName(QString::number(found->rollupControlID));
    return dialog;
}

QWidget* GetDlgItem(const QWidget& dialog, int controlID)
{
    return dialog.findChild<QWidget*>(QString::number(controlID));
}

IRollupWindow* GetIRollup(QWidget* control)
{
    // The cast of a null pointer is null, so the result of a failed `GetDlgItem` can be passed
    // straight in.
    return dynamic_cast<IRollupWindow*>(control);
}
