#include "plugin/KVZellInterface.h"

#include "operations/OperationFrame.h"
#include "view/SeamsDisplay.h"

#include <climits>

namespace {

constexpr int lowestPackerResolution = 64;
constexpr int highestPackerResolution = 2048;

/// Truncates towards zero, and stops at the ends of the range of `int`.
int Truncate(float value)
{
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

} // namespace

bool KVZellInterface::GetIsDisplayingSeams() const
{
    return GetSeamsDisplay()->IsEnabled();
}

void KVZellInterface::SetIsDisplayingSeams(bool value)
{
    if (value != GetIsDisplayingSeams())
        ApplyDisplaySeams(value);
}

void KVZellInterface::SetMappingChannel(int value)
{
    ApplyMappingChannel(value);
}

void KVZellInterface::SetTexelDensity(float value)
{
    settings.texelDensity = value;
}

void KVZellInterface::SetTextureSize(int value)
{
    settings.textureSize = value;
}

void KVZellInterface::SetPackerResolution(int value)
{
    settings.packerResolution = std::clamp(value, lowestPackerResolution, highestPackerResolution);
}

void KVZellInterface::SetPackerNumThreads(int value)
{
    settings.packerNumThreads = value;
}

void KVZellInterface::SetPackerPadding(float value)
{
    settings.packerPadding = Truncate(value);
}

void KVZellInterface::SetSortPadding(int value)
{
    settings.sortPadding = value;
}

void KVZellInterface::SetRotationAngle(float value)
{
    settings.rotationAngle = value;
}

void KVZellInterface::SetSnapToSelection(bool value)
{
    settings.snapToSelection = value;
}

void KVZellInterface::SetPackerNormalize(bool value)
{
    settings.packerNormalize = value;
}

void KVZellInterface::SetPackerRotateToOptimal(bool value)
{
    settings.packerRotateToOptimal = value;
}

void KVZellInterface::SetPackSelected(bool value)
{
    settings.packSelected = value;
}

void KVZellInterface::SetScale(Point2 value)
{
    settings.scale = value;
}

void KVZellInterface::SetGroupID(int value)
{
    settings.groupID = value;
}

void KVZellInterface::SetGuessHorizontal(bool value)
{
    settings.guessHorizontal = value;
}

void KVZellInterface::SetSelectByAngleValue(float value)
{
    settings.selectByAngleValue = value;
}

void KVZellInterface::SetBackdropOpacity(float value)
{
    settings.backdropOpacity = value;
}

void KVZellInterface::SetBackdropResolution(Point2 value)
{
    ApplyBackdropResolution(value.x, value.y);
}

void KVZellInterface::SetSmoothAngle(float value)
{
    settings.smoothAngle = value;
}
