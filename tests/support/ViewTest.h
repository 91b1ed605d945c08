#pragma once

#include "support/CommandTest.h"
#include "support/DesktopTest.h"

#include "view/HalvexView.h"

/// Opens the tool on the selected nodes.
HalvexView& OpenTool();
void CloseTool();

/// For anything that needs the tool open. Each test adds its nodes and then calls `OpenTool`.
class ViewTest : public DesktopTest
{
protected:
    ~ViewTest() override { CloseTool(); }

    DefaultSettings defaults;
    Settings& settings = GetKVZellInterface()->settings;
};
