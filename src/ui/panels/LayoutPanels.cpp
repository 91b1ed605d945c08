/*
 * Builds the six panels that pack, set texel density, align, rotate, scale and sort. Their
 * controls store settings as they change, and most of their buttons start commands that take no
 * arguments. Scaling differs: its buttons work out two percentages from the stored ones and pass
 * them to `Scale`, which runs the command with them.
 */
#include "ui/panels/LayoutPanels.h"

#include "operations/TransformCommands.h"

#include <cfloat>
#include <climits>
#include <cmath>

using enum ShownSetting;

PackingRollupWidget::PackingRollupWidget()
{
    AddRow({Button("Pack UVs", OnPackUVShells)});
    AddRow({Label("Packer Res"),
            SpinBox(new KVQmaxSpinBox, {64, 2048, " px"},
                    {PackerResolution, Stored().packerResolution, OnPackerResolutionChanged})});
    AddRow({Label("Num Threads"),
            SpinBox(new KVQmaxSpinBox, {0, 16},
                    {PackerNumThreads, Stored().packerNumThreads, OnPackerNumThreadsChanged})});
    AddRow({Label("Padding"), SpinBox(new KVQmaxDoubleSpinBox, {0, 64, " px"},
                                      {PackerPadding, Stored().packerPadding, OnPackerPaddingChanged})});
    AddRow({CheckBox(" Rotate To Optimal", {PackerRotateToOptimal, Stored().packerRotateToOptimal,
                                            OnPackerRotateToOptimalChanged})});
    AddRow({CheckBox(" Pack Selected", {PackSelected, Stored().packSelected, OnPackSelectedChanged})});
}

TexeldensityRollupWidget::TexeldensityRollupWidget()
{
    AddRow({Button("Set Texel Density", OnNormalizeUVShells)});
    AddRow({Button("Get Texel Density", OnGetTexelDensityValue)});
    // The upper limit is the largest float, so the slot's cast from double cannot overflow.
    AddRow({Label("Texel Density"), SpinBox(new KVQmaxDoubleSpinBox, {0, FLT_MAX, " px/cm"},
                                            {TexelDensity, Stored().texelDensity, OnTexelDensityChanged})});
    AddRow({Label("Texture Res"), SpinBox(new KVQmaxSpinBox, {1, 32768, " px"},
                                          {TextureSize, Stored().textureSize, OnTextureSizeChanged})});
}

AligningRollupWidget::AligningRollupWidget()
{
    AddRow({Button("Align Shell By Edge Horizontally", OnAlignShellByEdgeH)});
    AddRow({Button("Align Shell By Edge Vertically", OnAlignShellByEdgeV)});
    AddRow({Button("Rotate To Optimal", OnRotateToOptimal)});
}

RotateRollupWidget::RotateRollupWidget()
{
    AddRow({Label("Angle:"), SpinBox(new KVQmaxDoubleSpinBox, {-180, 180, " deg"},
                                     {RotationAngle, Stored().rotationAngle, OnRotationAngleChanged})});
    AddRow({Button("-", OnRotateByAngleCCW), Button("+", OnRotateByAngleCW)});
}

ScaleRollupWidget::ScaleRollupWidget()
{
    // The lower limit of 1 keeps zero out of the boxes, as the "-" buttons divide by these
    // percentages. The upper limit of 1000000 has the inverse 0.01.
    constexpr Range percent{1, 1000000, " %"};
    AddRow({Label("X:"),
            SpinBox(new KVQmaxDoubleSpinBox, percent, {ScaleX, Stored().scale.x, OnScaleXChanged}),
            Label("Y:"),
            SpinBox(new KVQmaxDoubleSpinBox, percent, {ScaleY, Stored().scale.y, OnScaleYChanged})});
    AddRow({Button("Uniform -", OnScaleUniformDown), Button("Uniform +", OnScaleUniformUp)});
    AddRow({Button("X Only -", OnScaleXDown), Button("X Only +", OnScaleXUp)});
    AddRow({Button("Y Only -", OnScaleYDown), Button("Y Only +", OnScaleYUp)});
}

// The percentages go to the command as arguments, because a one-axis or inverse scale is not what
// the settings hold.
void ScaleRollupWidget::Scale(float xPercent, float yPercent)
{
    // A stored 0 shows as 1 when the panel is built, but stays 0 in the settings until the box
    // changes. Its inverse is infinite, and then no command runs.
    if (std::isfinite(xPercent) && std::isfinite(yPercent))
        Tool().RunCommand(ScaleByPercent, xPercent, yPercent);
}

SortBySizeRollupWidget::SortBySizeRollupWidget()
{
    // `Range` holds doubles, which represent INT_MAX exactly, so the limit comes through the cast
    // back to int unchanged.
    AddRow({Label("Padding"), SpinBox(new KVQmaxSpinBox, {0, INT_MAX, " px"},
                                      {SortPadding, Stored().sortPadding, OnSortPaddingChanged})});
    AddRow({Button("Sort H", OnSortBySizeH), Button("Sort V", OnSortBySizeV)});
}
