/*
 * Declares four panels whose slots are all static: they keep nothing in the panel and reach the
 * tool and its settings through `Tool()` and `Stored()` at each call. Command slots take no
 * argument, and store slots take the control's new value.
 */
#pragma once

#include "ui/panels/RollupPanel.h"
#include "ui/panels/Tool.h"

class GroupingRollupWidget final : public RollupPanel
{
public:
    GroupingRollupWidget();

private:
    static void OnGroupClusters() { Tool().GroupClusters(); }
    static void OnSelectByGroupID() { Tool().SelectByGroupID(); }
    /* Storing the number changes no group by itself; the two buttons of this panel start the
       commands. */
    static void OnGroupIDChanged(int value) { Stored().groupID = value; }
};

class UVTopologyRollupWidget final : public RollupPanel
{
public:
    UVTopologyRollupWidget();

private:
    static void OnStitchEdges() { Tool().StitchEdges(); }
    static void OnBreakEdges() { Tool().BreakEdges(); }
    static void OnSnapToSelectionChanged(bool on) { Stored().snapToSelection = on; }
};

class FlatteningRollupWidget final : public RollupPanel
{
public:
    FlatteningRollupWidget();

private:
    static void OnPerformHarmonicCircle() { Tool().PerformHarmonicCircle(); }
    static void OnPerformHarmonicSquare() { Tool().PerformHarmonicSquare(); }
    static void OnPerformARAP() { Tool().PerformARAP(); }
    static void OnPerformPlanar() { Tool().PerformPlanar(); }
    static void OnPerformStraighten() { Tool().PerformStraighten(); }
    static void OnGuessHorizontalChanged(bool on) { Stored().guessHorizontal = on; }
};

class ModelingRollupWidget final : public RollupPanel
{
public:
    ModelingRollupWidget();

private:
    static void OnSmoothByUVShells() { Tool().SmoothByUVShells(); }
    static void OnPerformCleanUp() { Tool().PerformCleanUp(); }
    /* The box counts in whole degrees, and a float holds each of those from 0 to 180 exactly. */
    static void OnSmoothAngleChanged(int value) { Stored().smoothAngle = static_cast<float>(value); }
};
