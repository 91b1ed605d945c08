/*
 * Both commands act through an open view only, so without one the user is not even asked for an
 * image.
 */
#include "operations/BackdropCommands.h"

#include "view/HalvexView.h"

void LoadBackdrop()
{
    if (HalvexView* view = GetHalvexView())
        if (std::unique_ptr<HalvexBackdropTexture> backdrop = LoadBackdropTexture())
            view->SetBackdrop(std::move(backdrop));
}

void RemoveBackdrop()
{
    if (HalvexView* view = GetHalvexView())
        view->SetBackdrop(nullptr);
}
