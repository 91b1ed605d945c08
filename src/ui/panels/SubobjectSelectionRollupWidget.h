/*
 * Declares a panel that also listens to the host's node events. The level slots are ordinary
 * members because they may change the panel's buttons, while the command and store slots are
 * static. The callback base is private, so outside code cannot treat the panel as a listener; its
 * own constructor registers it.
 */
#pragma once

#include "ui/panels/RollupPanel.h"
#include "ui/panels/Tool.h"

#include "sdk/core/Registration.h"
#include "sdk/scene/Interface.h"
#include "sdk/scene/NodeEvents.h"

/// The level buttons, which follow the host at each change of sub-object selection, and the selection
/// commands.
class SubobjectSelectionRollupWidget final : public RollupPanel, private INodeEventCallback
{
public:
    SubobjectSelectionRollupWidget();

private:
    using Panel = SubobjectSelectionRollupWidget;

    void OnVertexLevelClicked() { ToggleLevel(SubObjectLevel::Vertex); }
    void OnEdgeLevelClicked() { ToggleLevel(SubObjectLevel::Edge); }
    void OnBorderLevelClicked() { ToggleLevel(SubObjectLevel::Border); }
    void OnPolygonLevelClicked() { ToggleLevel(SubObjectLevel::Polygon); }
    void OnElementLevelClicked() { ToggleLevel(SubObjectLevel::Element); }
    static void OnSelectEdgeLoops() { Tool().SelectEdgeLoops(); }
    static void OnSelectEdgeRings() { Tool().SelectEdgeRings(); }
    static void OnSelectBySmoothingGroups() { Tool().SelectBySmoothingGroups(); }
    static void OnSelectByMaterialIDs() { Tool().SelectByMaterialIDs(); }
    static void OnSelectBySeams() { Tool().SelectBySeams(); }
    static void OnSelectByAngle() { Tool().SelectByAngle(); }
    static void OnSelectByAngleValueChanged(double value)
    {
        Stored().selectByAngleValue = static_cast<float>(value);
    }

    QWidget* LevelButton(SubObjectLevel level, const QString& name, void (Panel::*slot)());
    /// Goes to `level`, or from there back to the object.
    void ToggleLevel(SubObjectLevel level);
    void SubobjectSelectionChanged(const NodeKeyTab& nodes) override;

    // Has an entry for each of the five levels that have a button, and none for Object. The
    // buttons are Qt children of the panel, not owned by the map.
    std::map<SubObjectLevel, QAbstractButton*> levelButtons;
    // Declared last, so it is destroyed first, before the map that the callback reads.
    Registration nodeEvents;
};
