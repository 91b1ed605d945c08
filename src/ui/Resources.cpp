/*
 * Fills the string and dialog tables as constant expressions, so that `theResources` needs no code
 * at start-up.
 */
#include "ui/Resources.h"

namespace {

constexpr StringResource strings[] = {
    {IDS_LIBDESCRIPTION, L"Halvex UV editor"},
    {IDS_CATEGORY, L"UV Tools"},
    {IDS_CLASS_NAME, L"Halvex"},
};

constexpr DialogResource dialogs[] = {{IDD_CONTROLS, IDC_ROLLUP_WINDOW}};

} // namespace

constinit const ModuleResources theResources{strings, dialogs};
constinit HINSTANCE hInstance = nullptr;
