#pragma once

/// The settings that a control follows when they are set from outside the tool window.
enum class ShownSetting
{
    IsDisplayingSeams,
    TexelDensity,
    TextureSize,
    GuessHorizontal,
    PackerResolution,
    PackerNumThreads,
    PackerPadding,
    PackSelected,
    PackerRotateToOptimal,
    SortPadding,
    RotationAngle,
    ScaleX,
    ScaleY,
    GroupID,
    SnapToSelection,
    SelectByAngleValue,
    BackdropOpacity,
    BackdropWidth,
    BackdropHeight,
    SmoothAngle,
};

/// Shows `value` in the setting's control, if the tool window is open. A spin box or slider that changes
/// stores the setting again as it holds it: within its range, and to its precision.
void ShowSetting(ShownSetting setting, double value);
