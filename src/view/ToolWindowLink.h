#pragma once

#include <memory>

class HalvexView;
class HvxWindow;

/// What the view asks of the tool window.
namespace ToolWindowLink {

/// Builds and shows the tool window round `view`, which it owns from then on, and tells the view of it.
void Create(std::unique_ptr<HalvexView> view);
void Focus(HvxWindow& window);
/// The window, and the view with it, is deleted later, from the event loop.
void Close(HvxWindow& window);

} // namespace ToolWindowLink
