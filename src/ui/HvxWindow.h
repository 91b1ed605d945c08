#pragma once

#include "sdk/desktop/QmaxWindows.h"

#include <memory>

class HalvexView;
class QHvxControlsWidget;
class QOpenGLContainerWidget;

/// The tool window: the view on the left, the controls column on the right. It shows itself, and deletes
/// itself and the view when it is closed.
class HvxWindow final : public MaxSDK::QmaxMainWindow
{
public:
    /// `openView` has been initialised.
    explicit HvxWindow(std::unique_ptr<HalvexView> openView);
    ~HvxWindow() override;

    QHvxControlsWidget& Controls() const { return *controls; }

private:
    void BuildContent();

    std::unique_ptr<HalvexView> view;
    /// After the view, so that it lets go of the view's window before that is destroyed.
    std::unique_ptr<QOpenGLContainerWidget> glContainer;
    QHvxControlsWidget* controls = nullptr;
};
