#include "support/ViewTest.h"

HalvexView& OpenTool()
{
    Call("OpenHalvex");
    if (!GetHalvexView())
        throw std::runtime_error("the tool did not open");
    host::Settle();
    return *GetHalvexView();
}

void CloseTool()
{
    host::ClosePluginWindows();
    host::Settle();
}
