#pragma once

#include "app/Wireframe.h"

#include <QWidget>

#include <chrono>

namespace host {

/// The scene as a wireframe, with what plugins draw on top. Dragging orbits and the wheel zooms; a new scene
/// is framed whole.
class Viewport final : public QWidget
{
public:
    Viewport();

    std::chrono::milliseconds LastPaintTime() const { return lastPaintTime; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FrameNewScene();

    OrbitCamera camera;
    Wireframe wireframe;
    /// The first node of the scene that the camera was set up for.
    AnimHandle framedNode = 0;
    QPointF lastPointer;
    std::chrono::milliseconds lastPaintTime{};
};

} // namespace host
