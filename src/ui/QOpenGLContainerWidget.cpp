#include "ui/QOpenGLContainerWidget.h"

#include <QCursor>
#include <QVBoxLayout>
#include <QWindow>

QOpenGLContainerWidget::QOpenGLContainerWidget(HWND nativeWindow)
    : foreignWindow(QWindow::fromWinId(nativeWindow))
{
    QWidget* container = createWindowContainer(foreignWindow);
    // Focus would pass to the native window, where Qt sees neither Tab nor any shortcut.
    container->setFocusPolicy(Qt::NoFocus);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addWidget(container);
}

QOpenGLContainerWidget::~QOpenGLContainerWidget()
{
    foreignWindow->hide();
    foreignWindow->setParent(nullptr);
    foreignWindow->close();
    // The owner destroys the window over a connection of its own. This round trip has the above done by then.
    QCursor::pos();
}
