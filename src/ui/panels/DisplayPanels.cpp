/*
 * Lays out three panels, two of which bind controls to the stored settings. Seams, mapping channel
 * and backdrop size go through functions that apply them, while the opacity slot stores its value
 * itself and then asks for a redraw.
 */
#include "ui/panels/DisplayPanels.h"

#include <QSlider>

using enum ShownSetting;

namespace {

constexpr int opacitySteps = 255;
constexpr int opacityStepsPerTick = 10;

} // namespace

DisplayRollupWidget::DisplayRollupWidget()
{
    AddRow({ToggleButton("Display Seams",
                         {IsDisplayingSeams, Tool().GetIsDisplayingSeams(), OnDisplaySeamsClicked})});
    // No setting is named, so `Show` never reaches this box: it takes the stored channel once,
    // when the panel is built.
    AddRow({Label("Mapping Channel", Qt::AlignLeft | Qt::AlignVCenter),
            SpinBox(new KVQmaxSpinBox, {1, 99},
                    {std::nullopt, Stored().mappingChannel, OnMappingChannelChanged})});
}

BackdropRollupWidget::BackdropRollupWidget()
{
    AddRow({Button("Open Image", OnLoadBackdrop), Button("Remove", OnRemoveBackdrop)});

    constexpr Range pixels{1, 4096, " px"};
    const Point2 size = Stored().backdropResolution;
    // The new value is dropped because the slot reads both boxes. It cannot run while `heightBox`
    // is still null, since a box shows its first value before it is connected.
    const auto onSizeChanged = [this](int) { OnBackdropResolutionChanged(); };
    widthBox = SpinBox(new KVQmaxSpinBox, pixels, {BackdropWidth, size.x, onSizeChanged});
    heightBox = SpinBox(new KVQmaxSpinBox, pixels, {BackdropHeight, size.y, onSizeChanged});
    AddGroup("Backdrop Size", {widthBox, heightBox});

    QSlider* opacity =
        Slider(opacitySteps, {BackdropOpacity, Stored().backdropOpacity, OnBackdropOpacityChanged});
    opacity->setPageStep(opacityStepsPerTick);
    opacity->setTickInterval(opacityStepsPerTick);
    opacity->setTickPosition(QSlider::TicksBelow);
    AddGroup("Backdrop Opacity", {opacity});
}

void BackdropRollupWidget::OnBackdropOpacityChanged(int position)
{
    // The position becomes a share of 1: position 51 of 255 is stored as about 0.2.
    Stored().backdropOpacity = static_cast<float>(position) * (1.0f / opacitySteps);
    RedrawViewIfOpen();
}

void BackdropRollupWidget::OnBackdropResolutionChanged() const
{
    ApplyBackdropResolution(static_cast<float>(widthBox->value()), static_cast<float>(heightBox->value()));
}

AboutRollupWidget::AboutRollupWidget()
{
    AddRow({Label("Halvex v" HALVEX_VERSION " Beta", Qt::AlignCenter)});
}
