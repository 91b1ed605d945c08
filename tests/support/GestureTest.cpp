/*
 * Sets the level and the tool of the scene, and turns the view's lists of selected or hovered
 * elements into UV places, which a test can compare without knowing indices.
 */
#include "support/GestureTest.h"

namespace {

std::vector<Point2> PlacesOf(const HalvexView& view, Buffer ElementSelection::*list)
{
    std::vector<Point2> places;
    if (!view.Mode())
        return places;
    for (const UVClusterData* data : view.CollectClusterData())
        for (const int element : (*data->selection)[*view.Mode()].*list) {
            Buffer corners;
            data->selection->AppendDrawIndices(*view.Mode(), element, corners);
            // The centre of the corners' box, not their average, so corners that crowd at one end
            // do not pull it there.
            UVBox box;
            for (const int corner : corners)
                box.Add(data->UV(corner));
            places.push_back(box.Centre());
        }
    return places;
}

} // namespace

void GestureTest::SetLevel(SubObjectLevel level)
{
    scene.SetSubObjectLevel(level);
    scene.DeliverEvents();
}

void GestureTest::SetTool(host::Tool tool)
{
    scene.SetTool(tool);
    scene.DeliverEvents();
}

std::vector<Point2> GestureTest::ShownPlaces() const
{
    return PlacesOf(view, &ElementSelection::displayList);
}

std::vector<Point2> GestureTest::HoveredPlaces() const
{
    return PlacesOf(view, &ElementSelection::hoverList);
}

void GestureTest::ExpectUndoable(const std::string& undoName, const std::function<void()>& action)
{
    SCOPED_TRACE(undoName);
    // The view must have a mode by now, as its value is taken without a test.
    const auto shown = [this] {
        EXPECT_TRUE(ViewShowsWhatMeshesHold());
        return Shown(node, view.Mode().value());
    };
    const std::vector<int> before = shown();
    std::vector<int> after;
    ::ExpectUndoable(node, undoName, [&] {
        action();
        // Read inside the action, because the global function undoes and redoes before it returns.
        after = shown();
    });
    Undo();
    EXPECT_EQ(shown(), before);
    Redo();
    EXPECT_EQ(shown(), after);
}
