/*
 * Sends points through the camera's projection and reads zoom and offset back after pans, wheel
 * steps and drags. These changes build up from call to call, so each test, and each row of the
 * case tables, starts from a new camera.
 */
#include "view/HalvexCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Point2 DevicePoint(const HalvexCamera& camera, Point2 uv)
{
    const glm::vec4 clip = camera.Projection() * glm::vec4(uv.x, uv.y, 0, 1);
    return {clip.x, clip.y};
}

void ExpectNear(Point2 actual, Point2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(Camera, StretchesTheLongerSideAndIgnoresSizesThatHaveNoAspect)
{
    HalvexCamera camera;
    camera.SetAspect(2048, 1024);
    ExpectNear(DevicePoint(camera, {1, 1}), {2, 1});
    camera.SetAspect(100, 300);
    // Two of these look usable at first: -2 by -1 has the plausible ratio 2, and 1e30 by 1e-30 is
    // finite on both sides, but its ratio overflows a float.
    for (const Point2 bad : {Point2(0, 1), {1, 0}, {-2, -1}, {NAN, 1}, {1, INFINITY}, {1e30f, 1e-30f}})
        camera.SetAspect(bad.x, bad.y);
    ExpectNear(DevicePoint(camera, {1, 1}), {1, 3});
}

TEST(Camera, PansWithTheCursorAndZoomsAboutTheCentre)
{
    HalvexCamera camera;
    camera.SetAspect(2, 1);
    camera.WheelZoom(5);
    // Both axes are scaled by the same 800: 2 * 80 / 800 = 0.2 and 2 * 40 / 800 = 0.1, with y
    // turned round. The zoom before it does not alter the shift.
    camera.Pan({80, 40}, 800);
    ExpectNear(DevicePoint(camera, {0, 0}), {0.2f, -0.1f});

    const Point2 uv = camera.DeviceToUV(0.3, -0.4);
    ExpectNear(DevicePoint(camera, uv), {0.3f, -0.4f});
    camera.DragZoom(100);
    ExpectNear(DevicePoint(camera, uv), {0.6f, -0.8f});
}

TEST(Camera, ZoomsByTheFactorOfEachStep)
{
    const auto wheel = &HalvexCamera::WheelZoom;
    const auto drag = &HalvexCamera::DragZoom;
    // Drags below 200 fit 200 / (200 - pixels): 100 gives 2 and -100 gives 1 / 1.5. Thirty wheel
    // steps would make 1.1^30, about 17, but one call is held to a factor of 10.
    const std::tuple<void (HalvexCamera::*)(float), float, float> cases[] = {
        {wheel, 1, 1.1f},       {wheel, -1, 1 / 1.1f}, {wheel, 30, 10}, {wheel, -30, 0.1f}, {drag, 100, 2},
        {drag, -100, 1 / 1.5f}, {drag, 0, 1},          {drag, 200, 1},  {drag, 250, 0.5f}};
    for (const auto& [zoom, amount, factor] : cases) {
        HalvexCamera camera;
        (camera.*zoom)(amount);
        EXPECT_FLOAT_EQ(camera.Zoom(), factor) << amount;
    }
}

TEST(Camera, CanComeBackFromAnyZoom)
{
    HalvexCamera camera;
    for (int step = 0; step < 100; ++step)
        camera.DragZoom(100);
    // One more doubling, to 2^20, would pass 1e6, so that drag is refused whole, not cut down to
    // the limit.
    EXPECT_EQ(camera.Zoom(), 1 << 19);
    for (int step = 0; step < 100; ++step)
        camera.DragZoom(-200);
    EXPECT_EQ(camera.Zoom(), 1.0f / (1 << 16));

    camera.Pan({100, 100}, 800);
    for (const float steps : {30.0f, -30.0f}) {
        for (int step = 0; step < 100; ++step)
            camera.WheelZoom(steps);
        EXPECT_TRUE(std::isnormal(camera.Zoom()) && IsFinite(camera.Offset()));
    }
}

TEST(Camera, TakesADragThatLandsExactlyOnAZoomLimitAndNoneBeyondIt)
{
    // Drags that double or halve the zoom, then three steps whose product in float is exactly the limit.
    const std::tuple<int, float, std::vector<float>, float> cases[] = {{18, 100, {72, 72, 72}, 1e6f},
                                                                       {15, -200, {-13, -20, -321}, 1e-5f}};
    // Upwards, 18 doublings give 262144, and each drag of 72 multiplies by 200 / 128 = 1.5625,
    // which ends on 1e6.
    for (const auto& [firstSteps, firstStep, lastSteps, limit] : cases) {
        HalvexCamera camera;
        for (int step = 0; step < firstSteps; ++step)
            camera.DragZoom(firstStep);
        for (const float pixels : lastSteps)
            camera.DragZoom(pixels);
        EXPECT_EQ(camera.Zoom(), limit);
        camera.DragZoom(lastSteps.back() > 0 ? 1 : -1);
        EXPECT_EQ(camera.Zoom(), limit);
    }
}

} // namespace
