/*
 * Replays the scene's redraw callbacks into a recording window that checks each line's style and
 * keeps its midpoint.
 */
#include "support/ViewportLines.h"

#include "sdk/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

/// Keeps the midpoint of each line.
class RecordingWindow final : public GraphicsWindow
{
public:
    void polyline(std::span<const Point3> points) override
    {
        // A failure here leaves just this call, so a line of another length adds no midpoint.
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(getLineColor(), Point3(1, 0.5f, 0));
        EXPECT_EQ(getRndLimits(), GW_OVERLAY);
        midpoints.push_back((points[0] + points[1]) / 2);
    }

    std::vector<Point3> midpoints;
};

} // namespace

std::vector<Point3> DrawnSeamLines()
{
    host::Scene& scene = host::GetScene();
    scene.DeliverEvents();
    RecordingWindow window;
    window.setRndLimits(3);
    // Blue differs from the expected orange, so a callback that fails to restore the colour is
    // noticed.
    window.setLineColor({0, 0, 1});
    scene.RunRedrawCallbacks(window);
    EXPECT_EQ(window.getRndLimits(), 3u);
    EXPECT_EQ(window.getLineColor(), Point3(0, 0, 1));
    return window.midpoints;
}
