/*
 * Builds the tool window round an initialised view, and implements the links through which other
 * code opens, focuses and closes it. The window takes over the view, shows itself and lives until
 * it is closed. A setting reaches its control by way of the open view and that view's window, so
 * `ShowSetting` does nothing while either is absent.
 */
#include "ui/HvxWindow.h"

#include "ui/QHvxControlsWidget.h"
#include "ui/QOpenGLContainerWidget.h"
#include "view/HalvexView.h"
#include "view/ToolWindowLink.h"

#include "sdk/scene/Interface.h"

#include <QHBoxLayout>
#include <QSplitter>

namespace {

constexpr QSize firstSize(1056, 808);
constexpr int margin = 4;
constexpr int columnWidth = 240;
constexpr int smallestViewSide = 64;

} // namespace

HvxWindow::HvxWindow(std::unique_ptr<HalvexView> openView) : view(std::move(openView))
{
    const Interface& core = *GetCOREInterface();
    view->SetToolWindow(this);
    setWindowTitle("Halvex");
    resize(firstSize);
    BuildContent();
    setMaxDockType(DockType::Dockable);
    setAttribute(Qt::WA_DeleteOnClose);
    if (const QWidget* hostWindow = core.GetQmaxMainWindow())
        setStyleSheet(hostWindow->styleSheet());
    // Otherwise the first control would take the focus, and the space bar would press it.
    setFocus();
    show();

    SetWindowLongPtrW(winId(), GWLP_HWNDPARENT, core.GetMAXHWnd());
    MaxSDK::QMaxWinHost{view->NativeWindow()};
    MaxSDK::QmaxDockingWinHost{*this};
    view->Redraw();
}

// Defined here because destroying the `unique_ptr` members needs complete types, which the header
// only declares.
HvxWindow::~HvxWindow() = default;

void HvxWindow::BuildContent()
{
    glContainer = std::make_unique<QOpenGLContainerWidget>(view->NativeWindow());
    glContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    glContainer->setMinimumSize(smallestViewSide, smallestViewSide);

    controls = new QHvxControlsWidget;
    controls->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    controls->setFixedWidth(columnWidth);

    auto* splitter = new QSplitter;
    // The splitter becomes the container's parent, but `glContainer` still owns it. Members are
    // destroyed before the base class deletes its child widgets, and a deleted widget leaves its
    // parent, so it is not deleted twice.
    splitter->addWidget(glContainer.get());
    splitter->addWidget(controls);
    // Keeps the view from being dragged shut; the controls column still can be.
    splitter->setCollapsible(0, false);

    setCentralWidget(new QWidget);
    auto* row = new QHBoxLayout(centralWidget());
    row->setContentsMargins(margin, margin, margin, margin);
    row->addWidget(splitter);
}

void ToolWindowLink::Create(std::unique_ptr<HalvexView> view)
{
    // No pointer is kept: `WA_DeleteOnClose` makes Qt delete the window once it closes.
    new HvxWindow(std::move(view));
}

void ToolWindowLink::Focus(HvxWindow& window)
{
    window.setFocus();
}

void ToolWindowLink::Close(HvxWindow& window)
{
    window.close();
}

void ShowSetting(ShownSetting setting, double value)
{
    if (const HalvexView* view = GetHalvexView(); view && view->ToolWindow())
        view->ToolWindow()->Controls().ShowSetting(setting, value);
}
