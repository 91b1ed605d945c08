/*
 * Checks which part of a gizmo a pick lands on by calling HitTest directly. ExpectHits places a
 * gizmo, shows it and, at each of three scales, updates its geometry before it tries a table of
 * offsets. The free-form test takes these steps itself, because its handles come from a box
 * instead of a centre.
 */
#include "view/gizmos/HalvexFreeFormGizmo.h"
#include "view/gizmos/TemplateGizmos.h"

#include <gtest/gtest.h>

using enum GizmoPart;

namespace {

struct Hit
{
    /// From the centre, in UV at a view scale of 1.
    Point2 offset;
    GizmoPart part;
};

/// The gizmo keeps its size on screen, so the same table holds at any scale.
void ExpectHits(HalvexTransformGizmo&& gizmo, const std::vector<Hit>& hits, Point2 aspect = {1, 1},
                Point2 centre = {3, -2})
{
    // The default centre lies off the origin, so a hit test that left the centre out would fail.
    gizmo.centre = centre;
    gizmo.SetVisible(true);
    // An offset of 0.3 is a whole UV unit at a scale of 0.3 and only 0.0375 at a scale of 8.
    for (const float scale : {1.0f, 0.3f, 8.0f}) {
        gizmo.SetScale(scale);
        gizmo.UpdateGeometry(aspect);
        for (const auto& [offset, part] : hits)
            EXPECT_EQ(gizmo.HitTest(centre + offset / scale), part)
                << "at " << offset.x << ", " << offset.y << " and scale " << scale;
    }
}

TEST(GizmoHitTest, Move)
{
    // The square wins over an arm where they overlap: 0.01 above the u arm is Both, 0.01 below it
    // is AxisU. Further out, an arm is hit up to 0.02 to its side.
    ExpectHits(HalvexMoveGizmo(), {{{0.05f, 0.05f}, Both},
                                   {{0.12f, 0.01f}, Both},
                                   {{0.12f, -0.01f}, AxisU},
                                   {{0.3f, 0.019f}, AxisU},
                                   {{0.3f, 0.021f}, None},
                                   {{-0.019f, 0.3f}, AxisV},
                                   {{0.42f, 0}, AxisU},
                                   {{0, 0.42f}, AxisV},
                                   {{0.362f, 0.021f}, None},
                                   {{0.46f, 0}, None},
                                   {{0.05f, -0.01f}, None}});
    // An aspect of 2 halves the reach in u, so 0.3 now misses there but still hits in v.
    ExpectHits(HalvexMoveGizmo(), {{{0.2f, 0}, AxisU}, {{0.3f, 0}, None}, {{0, 0.3f}, AxisV}}, {2, 1});
}

TEST(GizmoHitTest, Scale)
{
    // Both is a slanted band between the arms here, so picks nearer to the centre or beyond it
    // miss.
    ExpectHits(HalvexScaleGizmo(), {{{0.1f, 0.1f}, Both},
                                    {{0.05f, 0.05f}, None},
                                    {{0.12f, 0.12f}, None},
                                    {{0.1f, 0}, AxisU},
                                    {{0.01f, 0.3f}, AxisV},
                                    {{0.39f, 0.015f}, AxisU},
                                    {{-0.015f, 0.39f}, AxisV},
                                    {{0.4f, 0}, None}});
}

TEST(GizmoHitTest, AnArmHoldsAPickExactlyAtTheTolerance)
{
    // At the origin the arms lie on the axes, so the distance to an arm comes out as the tolerance exactly.
    const Point2 origin{0, 0};
    // The pick tolerance of the arms at a view scale of 1.
    const float tolerance = 0.02f;
    ExpectHits(HalvexMoveGizmo(), {{{0.3f, tolerance}, AxisU}, {{-tolerance, 0.3f}, AxisV}}, {1, 1}, origin);
    ExpectHits(HalvexScaleGizmo(), {{{0.3f, -tolerance}, AxisU}, {{tolerance, 0.3f}, AxisV}}, {1, 1}, origin);
}

TEST(GizmoHitTest, RotateIsADiscInUVWhateverTheAspect)
{
    ExpectHits(HalvexRotateGizmo(),
               {{{0, 0}, Both}, {{-0.37f, 0}, Both}, {{0, 0.38f}, None}, {{0.3f, 0.3f}, None}}, {2, 1});
}

TEST(GizmoHitTest, FreeForm)
{
    HalvexFreeFormGizmo gizmo;
    gizmo.SetVisible(true);
    gizmo.SetHandlesFromBox({{0, 0}, {4, 2}});
    gizmo.SetScale(2);
    gizmo.UpdateGeometry({1, 1});
    // These are places in UV, not offsets from a centre. At a scale of 2 a handle reaches 0.01,
    // and the box's edge between handles, as at (1, 0), is no grip.
    const Hit hits[] = {{{0, 0}, LowerLeft}, {{4, 0}, LowerRight}, {{4, 2}, UpperRight}, {{0, 2}, UpperLeft},
                        {{2, 0}, Bottom},    {{2, 2}, Top},        {{0, 1}, Left},       {{4.009f, 1}, Right},
                        {{2, 1}, Centre},    {{4.011f, 1}, None},  {{1, 0}, None}};
    for (const auto& [uv, part] : hits)
        EXPECT_EQ(gizmo.HitTest(uv), part) << "at " << uv.x << ", " << uv.y;

    gizmo.SetHandlesFromBox({{1, 1}, {1, 1}});
    EXPECT_EQ(gizmo.HitTest({1, 1}), LowerLeft) << "the first of handles that coincide";
    gizmo.SetVisible(false);
    EXPECT_EQ(gizmo.HoveredPart(), None);
    EXPECT_EQ(gizmo.HitTest({1, 1}), None);
}

} // namespace
