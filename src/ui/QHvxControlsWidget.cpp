/*
 * Fills a column with the host's rollup window and appends one page per panel type, in the order
 * of the calls in the constructor. Each page is handed over to the rollup window, while a plain
 * pointer to it stays in `panels`. Through those pointers a setting that changes elsewhere is
 * passed on to the controls that show it.
 */
#include "ui/QHvxControlsWidget.h"

#include "ui/Resources.h"
#include "ui/panels/DisplayPanels.h"
#include "ui/panels/EditingPanels.h"
#include "ui/panels/LayoutPanels.h"
#include "ui/panels/SubobjectSelectionRollupWidget.h"

#include "sdk/core/Listener.h"
#include "sdk/desktop/Rollup.h"

#include <QVBoxLayout>

template <class Panel>
void QHvxControlsWidget::Append(IRollupWindow& rollup, const char* title)
{
    auto panel = std::make_unique<Panel>();
    // The pointer has to be taken before the move below, which leaves `panel` null.
    panels.push_back(panel.get());
    rollup.AppendRollup(std::move(panel), title);
}

QHvxControlsWidget::QHvxControlsWidget()
{
    // The dialog is only there to make its rollup window, which the column's layout then takes from it.
    const std::unique_ptr<QWidget> dialog = CreateDialogParamW(hInstance, IDD_CONTROLS);
    IRollupWindow* rollup = dialog ? GetIRollup(GetDlgItem(*dialog, IDC_ROLLUP_WINDOW)) : nullptr;
    // Returning here leaves `panels` empty, so a later `ShowSetting` loops over nothing.
    if (!rollup) {
        ListenerPrintf("Halvex cannot show its panels: there is no rollup window.\n");
        return;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addWidget(rollup);

    Append<SubobjectSelectionRollupWidget>(*rollup, "Subobject Selection");
    Append<DisplayRollupWidget>(*rollup, "Seams Display");
    Append<PackingRollupWidget>(*rollup, "UV Packing");
    Append<TexeldensityRollupWidget>(*rollup, "Texel Density");
    Append<GroupingRollupWidget>(*rollup, "Grouping");
    Append<UVTopologyRollupWidget>(*rollup, "UV Topology");
    Append<FlatteningRollupWidget>(*rollup, "Flattening");
    Append<AligningRollupWidget>(*rollup, "Align");
    Append<RotateRollupWidget>(*rollup, "Rotate");
    Append<ScaleRollupWidget>(*rollup, "Scale");
    Append<SortBySizeRollupWidget>(*rollup, "Sort By Size");
    Append<BackdropRollupWidget>(*rollup, "Backdrop Image");
    Append<ModelingRollupWidget>(*rollup, "Modeling");
    Append<AboutRollupWidget>(*rollup, "About");
}

void QHvxControlsWidget::ShowSetting(ShownSetting setting, double value)
{
    // Each panel gets every setting and ignores those that none of its controls follows.
    for (RollupPanel* panel : panels)
        panel->Show(setting, value);
}
