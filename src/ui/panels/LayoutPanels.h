/*
 * Declares the slots behind the layout panels. Most commands go to the tool without arguments, and
 * store slots write one field each. The scale buttons share one scheme: each ends in `Scale` with
 * a percentage for either axis, where 100 leaves an axis alone and a "-" button passes the inverse
 * of the stored value.
 */
#pragma once

#include "ui/panels/RollupPanel.h"
#include "ui/panels/Tool.h"

class PackingRollupWidget final : public RollupPanel
{
public:
    PackingRollupWidget();

private:
    static void OnPackUVShells() { Tool().PackUVShells(); }
    static void OnPackerResolutionChanged(int value) { Stored().packerResolution = value; }
    static void OnPackerNumThreadsChanged(int value) { Stored().packerNumThreads = value; }
    // The cast drops the fraction: 2.75 from the box is stored as 2.
    static void OnPackerPaddingChanged(double value) { Stored().packerPadding = static_cast<int>(value); }
    static void OnPackerRotateToOptimalChanged(bool on) { Stored().packerRotateToOptimal = on; }
    static void OnPackSelectedChanged(bool on) { Stored().packSelected = on; }
};

class TexeldensityRollupWidget final : public RollupPanel
{
public:
    TexeldensityRollupWidget();

private:
    static void OnNormalizeUVShells() { Tool().NormalizeUVShells(); }
    static void OnGetTexelDensityValue() { Tool().GetTexelDensityValue(); }
    // The box's limits keep the value within what a float can hold, though not to a double's
    // precision.
    static void OnTexelDensityChanged(double value) { Stored().texelDensity = static_cast<float>(value); }
    static void OnTextureSizeChanged(int value) { Stored().textureSize = value; }
};

class AligningRollupWidget final : public RollupPanel
{
public:
    AligningRollupWidget();

private:
    static void OnAlignShellByEdgeH() { Tool().AlignShellByEdgeH(); }
    static void OnAlignShellByEdgeV() { Tool().AlignShellByEdgeV(); }
    static void OnRotateToOptimal() { Tool().RotateToOptimal(); }
};

class RotateRollupWidget final : public RollupPanel
{
public:
    RotateRollupWidget();

private:
    static void OnRotateByAngleCW() { Tool().RotateByAngleCW(); }
    static void OnRotateByAngleCCW() { Tool().RotateByAngleCCW(); }
    static void OnRotationAngleChanged(double value) { Stored().rotationAngle = static_cast<float>(value); }
};

/// Each "-" button takes back what the "+" button beside it does.
class ScaleRollupWidget final : public RollupPanel
{
public:
    ScaleRollupWidget();

private:
    static void OnScaleUniformUp() { Scale(Stored().scale.x, Stored().scale.y); }
    // With 150 stored for x, this passes 150 and 100, so y keeps its size.
    static void OnScaleXUp() { Scale(Stored().scale.x, unscaled); }
    static void OnScaleYUp() { Scale(unscaled, Stored().scale.y); }
    // Each axis is inverted by itself, so stored values of 200 and 50 are passed as 50 and 200.
    static void OnScaleUniformDown() { Scale(Inverse(Stored().scale.x), Inverse(Stored().scale.y)); }
    static void OnScaleXDown() { Scale(Inverse(Stored().scale.x), unscaled); }
    static void OnScaleYDown() { Scale(unscaled, Inverse(Stored().scale.y)); }
    static void OnScaleXChanged(double value) { Stored().scale.x = static_cast<float>(value); }
    static void OnScaleYChanged(double value) { Stored().scale.y = static_cast<float>(value); }

    // The percentage that changes nothing, and the base that `Inverse` works from.
    static constexpr float unscaled = 100;
    // A scale and its inverse multiply to 1: 125 gives 100 * 100 / 125 = 80, and 1.25 * 0.8 = 1.
    // Zero gives infinity, which `Scale` turns away.
    static float Inverse(float percent) { return unscaled * unscaled / percent; }
    /// Does nothing unless both percentages are finite.
    static void Scale(float xPercent, float yPercent);
};

class SortBySizeRollupWidget final : public RollupPanel
{
public:
    SortBySizeRollupWidget();

private:
    static void OnSortBySizeH() { Tool().SortBySizeH(); }
    static void OnSortBySizeV() { Tool().SortBySizeV(); }
    // Only stores the number: no sort runs until one of the two buttons is clicked.
    static void OnSortPaddingChanged(int value) { Stored().sortPadding = value; }
};
