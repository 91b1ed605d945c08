/*
 * Builds four panels from rows of command buttons and bound controls. A button runs its command on
 * the tool, while a control only stores its setting, for a command to read later.
 */
#include "ui/panels/EditingPanels.h"

using enum ShownSetting;

GroupingRollupWidget::GroupingRollupWidget()
{
    AddRow({Button("Group", OnGroupClusters)});
    AddRow({Button("Select Group", OnSelectByGroupID)});
    // The box is given no range, so its first value is clamped to the limits it already has.
    AddRow({Label("Group ID"), SpinBox(new KVQmaxSpinBox, {GroupID, Stored().groupID, OnGroupIDChanged})});
}

UVTopologyRollupWidget::UVTopologyRollupWidget()
{
    AddRow({Button("Stitch", OnStitchEdges), Button("Break", OnBreakEdges)});
    AddRow({CheckBox("Snap To Selection",
                     {SnapToSelection, Stored().snapToSelection, OnSnapToSelectionChanged})});
}

FlatteningRollupWidget::FlatteningRollupWidget()
{
    AddRow({Button("Init Circle", OnPerformHarmonicCircle), Button("Init Square", OnPerformHarmonicSquare)});
    AddRow({Button("Flatten", OnPerformARAP)});
    AddRow({Button("Planar", OnPerformPlanar)});
    AddRow({Button("Straigten", OnPerformStraighten)});
    AddRow({CheckBox(" Guess Horizontal",
                     {GuessHorizontal, Stored().guessHorizontal, OnGuessHorizontalChanged})});
}

ModelingRollupWidget::ModelingRollupWidget()
{
    AddRow({Button("Smooth by UV Shells", OnSmoothByUVShells)});
    // The box holds whole degrees: a stored 22.5 is shown as 22, and stays 22.5 in the settings
    // until the box changes.
    AddRow({Label("Angle"), SpinBox(new KVQmaxSpinBox, {0, 180, " deg"},
                                    {SmoothAngle, Stored().smoothAngle, OnSmoothAngleChanged})});
    AddRow({Button("Perform Clean Up", OnPerformCleanUp)});
}
