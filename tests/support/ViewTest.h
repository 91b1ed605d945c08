#pragma once

#include "support/CommandTest.h"
#include "support/DesktopTest.h"

#include "view/HalvexView.h"

/// Opens the tool on the selected nodes.
HalvexView& OpenTool();
void CloseTool();
/// Selects `edge` of `node` in the mesh, opens the tool, and has the view show only the side of `edge` that
/// belongs to `face` as selected. Returns the view's data of `node`.
UVClusterData& OpenToolShowingOneSide(INode& node, int edge, int face);

/// For anything that needs the tool open. Each test adds its nodes and then calls `OpenTool`.
class ViewTest : public DesktopTest
{
protected:
    ~ViewTest() override { CloseTool(); }

    DefaultSettings defaults;
    Settings& settings = GetKVZellInterface()->settings;
};
