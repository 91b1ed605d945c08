#pragma once

#include "support/RealInput.h"

#include "view/HalvexView.h"

#include <gtest/gtest.h>

/// Where the open view shows `uv`, in pixels from its top left corner.
Point2 PixelOf(Point2 uv);

/// The UV elements of `node` that the open view shows as selected, ascending.
std::vector<int> Shown(INode& node, ElementKind kind);

/// Whether, between gestures, the open view is at the host's level, its tables fit the meshes, it shows what
/// they hold as selected, its gizmo is on that selection and no hold is open. It may show only some sides of
/// a seam, and the twins of a UV vertex that was deselected.
testing::AssertionResult ViewShowsWhatMeshesHold();

/// Works the pointer of the open view. Places are in UV. The host settles after each step.
class ViewHand
{
public:
    virtual ~ViewHand() = default;

    virtual void MoveToPixel(Point2 pixel) = 0;
    virtual void SetButton(ViewButton button, bool down) = 0;
    /// The keys stay down until the next call.
    virtual void Hold(Modifiers keys) = 0;
    /// Clicks twice, fast enough, where the cursor is.
    virtual void ClickTwice() = 0;

    void MoveTo(Point2 uv) { MoveToPixel(PixelOf(uv)); }
    void Press(ViewButton button = ViewButton::Left) { SetButton(button, true); }
    void Release(ViewButton button = ViewButton::Left) { SetButton(button, false); }

    // These come from elsewhere, so that their first press never makes a double click.

    void PressAt(Point2 uv, ViewButton button = ViewButton::Left);
    void Click(Point2 uv, Modifiers keys = {});
    void DoubleClick(Point2 uv, Modifiers keys = {});
    void Drag(Point2 from, Point2 to, Modifiers keys = {}, ViewButton button = ViewButton::Left);

private:
    void Approach(Point2 uv);
};

/// Calls the view's handlers, at exact places and by a clock that moves only in `Wait`.
class DirectHand final : public ViewHand
{
public:
    void MoveToPixel(Point2 pixel) override;
    void SetButton(ViewButton button, bool down) override;
    void Hold(Modifiers keys) override;
    void ClickTwice() override;
    void Wait(std::chrono::milliseconds time) { now += time; }

private:
    InputClock::time_point now{std::chrono::hours(1)};
};

/// Goes through the X server, and so to whole pixels.
class RealHand final : public ViewHand
{
public:
    void MoveToPixel(Point2 pixel) override;
    void SetButton(ViewButton button, bool down) override;
    void Hold(Modifiers keys) override;
    void ClickTwice() override { input.DoubleClick(); }

    RealInput input;

private:
    Modifiers held;
};
