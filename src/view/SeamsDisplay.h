#pragma once

#include "sdk/core/Registration.h"
#include "sdk/scene/Interface.h"
#include "sdk/scene/NodeEvents.h"

/// Draws line segments of the first selected node into the host's viewport, in orange.
class DisplaySeamsCB final : public RedrawViewsCallback
{
public:
    void proc(Interface* core) override;

    /// In object space, two points a segment.
    Tab<Point3> segments;
};

/// Shows the seams of map channel 1 and the open edges of the first selected node in the host's viewport,
/// whether or not the tool is open. Selected edges are left to the host.
class SeamsDisplaySelectionChangedCB final : public INodeEventCallback
{
public:
    void Enable();
    void Disable() { registration.Reset(); }
    bool IsEnabled() const { return static_cast<bool>(registration); }

private:
    void CollectSeams();

    void CallbackBegin() override { dirty = false; }
    void CallbackEnd() override;
    void Added(const NodeKeyTab& /*nodes*/) override { dirty = true; }
    void Deleted(const NodeKeyTab& /*nodes*/) override { dirty = true; }
    void ModelStructured(const NodeKeyTab& /*nodes*/) override { dirty = true; }
    void GeometryChanged(const NodeKeyTab& /*nodes*/) override { dirty = true; }
    void TopologyChanged(const NodeKeyTab& /*nodes*/) override { dirty = true; }
    void MappingChanged(const NodeKeyTab& /*nodes*/) override { dirty = true; }
    void ControllerOtherEvent(const NodeKeyTab& /*nodes*/) override { dirty = true; }
    void SelectionChanged(const NodeKeyTab& /*nodes*/) override { dirty = true; }
    void SubobjectSelectionChanged(const NodeKeyTab& /*nodes*/) override { dirty = true; }

    DisplaySeamsCB drawCallback;
    Registration registration;
    bool dirty = false;
};

SeamsDisplaySelectionChangedCB* GetSeamsDisplay();
