#pragma once

#include "support/ViewHand.h"
#include "support/ViewTest.h"

/// The tool, open on a `Grid(4, 4)` whose two right columns are a shell of their own. A quad is 0.2 wide in
/// UV, and so is the gap at the seam.
class GestureTest : public ViewTest
{
protected:
    /// The UV of a place on the left or the right shell, given in quads. The seam is at x = 2.
    static Point2 OnLeft(float x, float y) { return Point2(x - 2, y - 2) * 0.2f; }
    static Point2 OnRight(float x, float y) { return OnLeft(x + 1, y); }
    static constexpr Point2 nowhere{-0.8f, -0.8f};

    static int Vertex(int x, int y) { return 5 * y + x; }
    /// The mesh edge from (x, y) to (x, y + 1).
    int EdgeUp(int x, int y) const { return EdgeBetween(MeshOf(node), Vertex(x, y), Vertex(x, y + 1)); }

    void SetLevel(SubObjectLevel level);
    void SetTool(host::Tool tool);
    /// The middle of each UV element that is shown as selected, or that is hovered, in the view's mode.
    std::vector<Point2> ShownPlaces() const;
    std::vector<Point2> HoveredPlaces() const;

    /// As `::ExpectUndoable`, and expects the view to show the same sides of seams again after undo and redo.
    void ExpectUndoable(const std::string& undoName, const std::function<void()>& action);

    INode& node = AddPoly(
        Grid(4, 4).PlaceUVs(0.8f, OnLeft(0, 0)).Detach({2, 3, 6, 7, 10, 11, 14, 15}, OnRight(2, 2)), "grid");
    HalvexView& view = OpenTool();
};

/// Matches a UV point to within a small part of a pixel.
MATCHER_P(IsAt, place, "")
{
    *result_listener << "is at " << arg.x << ", " << arg.y;
    return Length(arg - place) < 1e-4f;
}
