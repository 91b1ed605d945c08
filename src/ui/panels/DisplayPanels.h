/*
 * Declares three panels whose slots mostly forward to the tool or to an `Apply` function; the
 * static ones need no panel state, while the size slot reads both of its boxes.
 */
#pragma once

#include "operations/OperationFrame.h"
#include "ui/panels/RollupPanel.h"
#include "ui/panels/Tool.h"

class DisplayRollupWidget final : public RollupPanel
{
public:
    DisplayRollupWidget();

private:
    static void OnDisplaySeamsClicked(bool on) { ApplyDisplaySeams(on); }
    static void OnMappingChannelChanged(int channel) { ApplyMappingChannel(channel); }
};

class BackdropRollupWidget final : public RollupPanel
{
public:
    BackdropRollupWidget();

private:
    static void OnLoadBackdrop() { Tool().LoadBackdrop(); }
    static void OnRemoveBackdrop() { Tool().RemoveBackdrop(); }
    static void OnBackdropOpacityChanged(int position);
    void OnBackdropResolutionChanged() const;

    /* Set in the constructor. Both boxes are Qt children of the panel, so nothing here deletes
       them. */
    QSpinBox* widthBox = nullptr;
    QSpinBox* heightBox = nullptr;
};

class AboutRollupWidget final : public RollupPanel
{
public:
    AboutRollupWidget();
};
