#pragma once

#include "model/UVBox.h"
#include "view/gizmos/HalvexTransformGizmo.h"

/// A frame round the selection, with a handle at each corner, at the middle of each side and at the centre.
class HalvexFreeFormGizmo final : public HalvexTransformGizmo
{
public:
    HalvexFreeFormGizmo();

    /// What the frame is drawn turned about. The handles are hit where they would be unturned.
    Point2 pivot;
    void SetAngle(float radians) { angle = radians; }

    /// A drag may turn the box inside out.
    void SetHandlesFromBox(const UVBox& box) { handles = box; }
    /// Keeps the handles as they are at the start of a drag.
    void SaveHandles() { savedHandles = handles; }
    const UVBox& SavedHandles() const { return savedHandles; }

    static bool IsCorner(GizmoPart part)
    {
        return part >= GizmoPart::LowerLeft && part <= GizmoPart::UpperLeft;
    }
    static bool IsSide(GizmoPart part) { return part >= GizmoPart::Bottom && part <= GizmoPart::Right; }
    static Point2 HandlePosition(const UVBox& box, GizmoPart part);

private:
    std::vector<Point2> PlaceVertices() const override;
    GizmoPart FindPart(Point2 uv) const override;

    float angle = 0;
    UVBox handles;
    UVBox savedHandles;
};
