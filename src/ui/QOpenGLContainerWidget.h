#pragma once

#include "sdk/core/Types.h"

#include <QWidget>

/// Shows a native window that belongs to someone else, and must outlive this widget.
class QOpenGLContainerWidget final : public QWidget
{
public:
    explicit QOpenGLContainerWidget(HWND nativeWindow);
    /// Hands the native window back, hidden.
    ~QOpenGLContainerWidget() override;

private:
    QWindow* foreignWindow;
};
