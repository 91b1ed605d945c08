#pragma once

#include "model/ElementKind.h"

#include "sdk/scene/INode.h"

#include <chrono>

enum class ViewButton
{
    Left,
    Right,
    Middle,
    Other,
};

struct Modifiers
{
    /// Adds to the selection; scales uniformly.
    bool ctrl = false;
    /// Removes from the selection; scales along one axis. It wins over Ctrl.
    bool alt = false;
};

using InputClock = std::chrono::steady_clock;

struct PointerState
{
    /// In pixels from the top left corner.
    Point2 position;
    bool leftDown = false;
    bool rightDown = false;
    bool middleDown = false;

    /// Whether the cursor has moved since the last button event.
    bool cursorMoved = false;
    /// The time of the last button event that was not a press with the cursor still.
    InputClock::time_point lastButtonTime;

    bool hoverTracking = true;
};

/// A left-button gesture that selects: a click, which grows into a rectangle as the cursor moves.
struct Marquee
{
    /// What is being selected. The gesture has a hold exactly when this is set.
    SelectionMode mode;
    Point2 startPixel;
    /// Two opposite corners, in UV.
    Point2 start;
    Point2 end;
    /// The cursor has moved far enough for the rectangle to count.
    bool selecting = false;
};

/// A left-button gesture on a part of the gizmo.
struct GizmoDrag
{
    /// Where the drag counts from, and the gizmo's centre at that time, in UV.
    Point2 anchor;
    Point2 centre;
    float startAngle = 0;
    /// The hold is opened by the first move, so that a plain click leaves no undo entry.
    bool holding = false;
};

/// The element that the last click picked, which a double click grows to its loop or shell.
struct PickedElement
{
    const INode* node;
    int element;
};
