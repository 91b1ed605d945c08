/*
 * Holds the property accessors that do more than return a field. A typical setter stores the value
 * in `settings` for later commands and then passes it to `ShowSetting`, which reaches the control
 * if the tool window is open. The seams switch, the mapping channel and the backdrop resolution go
 * through `Apply` functions instead, and the seams state is read from the display rather than from
 * `settings`.
 */
#include "plugin/KVZellInterface.h"

#include "operations/OperationFrame.h"
#include "ui/ShownSetting.h"
#include "view/SeamsDisplay.h"

#include <climits>

namespace {

constexpr int lowestPackerResolution = 64;
constexpr int highestPackerResolution = 2048;

/// Truncates towards zero, and stops at the ends of the range of `int`.
int Truncate(float value)
{
    // NaN is caught first: comparisons with it are false, so clamping would let it through, and
    // converting it to `int` is undefined. The clamp works in `double`, which holds `INT_MAX`
    // exactly; `float` would round it up to 2147483648, out of range. So 2.9 gives 2, -2.9 gives
    // -2 and 1e10 gives 2147483647.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

} // namespace

bool KVZellInterface::GetIsDisplayingSeams() const
{
    return GetSeamsDisplay()->IsEnabled();
}

void KVZellInterface::SetIsDisplayingSeams(bool value)
{
    // A repeated call with the same state applies nothing and touches no control.
    if (value == GetIsDisplayingSeams())
        return;
    ApplyDisplaySeams(value);
    ShowSetting(ShownSetting::IsDisplayingSeams, value);
}

void KVZellInterface::SetMappingChannel(int value)
{
    ApplyMappingChannel(value);
}

void KVZellInterface::SetTexelDensity(float value)
{
    settings.texelDensity = value;
    ShowSetting(ShownSetting::TexelDensity, value);
}

void KVZellInterface::SetTextureSize(int value)
{
    settings.textureSize = value;
    ShowSetting(ShownSetting::TextureSize, value);
}

void KVZellInterface::SetPackerResolution(int value)
{
    // Clamps before storing, then shows the stored value: 5000 becomes 2048 and 10 becomes 64 in
    // both places.
    settings.packerResolution = std::clamp(value, lowestPackerResolution, highestPackerResolution);
    ShowSetting(ShownSetting::PackerResolution, settings.packerResolution);
}

void KVZellInterface::SetPackerNumThreads(int value)
{
    settings.packerNumThreads = value;
    ShowSetting(ShownSetting::PackerNumThreads, value);
}

void KVZellInterface::SetPackerPadding(float value)
{
    // A padding of 3.7 is stored as 3, and the getter then returns 3.0.
    settings.packerPadding = Truncate(value);
    ShowSetting(ShownSetting::PackerPadding, value);
}

void KVZellInterface::SetSortPadding(int value)
{
    settings.sortPadding = value;
    ShowSetting(ShownSetting::SortPadding, value);
}

void KVZellInterface::SetRotationAngle(float value)
{
    settings.rotationAngle = value;
    ShowSetting(ShownSetting::RotationAngle, value);
}

void KVZellInterface::SetSnapToSelection(bool value)
{
    settings.snapToSelection = value;
    ShowSetting(ShownSetting::SnapToSelection, value);
}

void KVZellInterface::SetPackerNormalize(bool value)
{
    settings.packerNormalize = value;
}

void KVZellInterface::SetPackerRotateToOptimal(bool value)
{
    settings.packerRotateToOptimal = value;
    ShowSetting(ShownSetting::PackerRotateToOptimal, value);
}

void KVZellInterface::SetPackSelected(bool value)
{
    settings.packSelected = value;
    ShowSetting(ShownSetting::PackSelected, value);
}

void KVZellInterface::SetScale(Point2 value)
{
    settings.scale = value;
    ShowSetting(ShownSetting::ScaleX, value.x);
    ShowSetting(ShownSetting::ScaleY, value.y);
}

void KVZellInterface::SetGroupID(int value)
{
    settings.groupID = value;
    ShowSetting(ShownSetting::GroupID, value);
}

void KVZellInterface::SetGuessHorizontal(bool value)
{
    settings.guessHorizontal = value;
    ShowSetting(ShownSetting::GuessHorizontal, value);
}

void KVZellInterface::SetSelectByAngleValue(float value)
{
    settings.selectByAngleValue = value;
    ShowSetting(ShownSetting::SelectByAngleValue, value);
}

void KVZellInterface::SetBackdropOpacity(float value)
{
    settings.backdropOpacity = value;
    ShowSetting(ShownSetting::BackdropOpacity, value);
}

void KVZellInterface::SetBackdropResolution(Point2 value)
{
    ApplyBackdropResolution(value.x, value.y);
    // Not from the setting: the width box stores it again with the height that the other box still shows.
    ShowSetting(ShownSetting::BackdropWidth, value.x);
    // For 1024 by 512 over boxes showing 2048 by 2048, the width call leaves 1024 by 2048 in the
    // setting, so the height has to come from `value`.
    ShowSetting(ShownSetting::BackdropHeight, value.y);
}

void KVZellInterface::SetSmoothAngle(float value)
{
    settings.smoothAngle = value;
    ShowSetting(ShownSetting::SmoothAngle, value);
}
