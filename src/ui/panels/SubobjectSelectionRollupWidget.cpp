/*
 * Builds the panel that switches the host's sub-object level and starts the selection commands. A
 * click on a level button goes to the host first, and the host's selection event then sets the
 * state of all the level buttons. The callback for that event is registered at the end of the
 * constructor, once the buttons are there.
 */
#include "ui/panels/SubobjectSelectionRollupWidget.h"

#include "sdk/desktop/Icons.h"

#include <QPushButton>

namespace {

constexpr QSize levelIconSize(20, 20);

} // namespace

SubobjectSelectionRollupWidget::SubobjectSelectionRollupWidget()
{
    AddRow({LevelButton(SubObjectLevel::Vertex, "Vertex", &Panel::OnVertexLevelClicked),
            LevelButton(SubObjectLevel::Edge, "Edge", &Panel::OnEdgeLevelClicked),
            LevelButton(SubObjectLevel::Border, "Border", &Panel::OnBorderLevelClicked),
            LevelButton(SubObjectLevel::Polygon, "Polygon", &Panel::OnPolygonLevelClicked),
            LevelButton(SubObjectLevel::Element, "Element", &Panel::OnElementLevelClicked)});
    AddRow({Button("Loop", OnSelectEdgeLoops), Button("Ring", OnSelectEdgeRings)});
    AddRow({Button("Select By Smoothng Groups", OnSelectBySmoothingGroups)});
    AddRow({Button("Select By Material IDs", OnSelectByMaterialIDs)});
    AddRow({Button("Select By Seams", OnSelectBySeams)});
    AddRow({Button("Select Edges By Angle", OnSelectByAngle)});
    AddRow({Label("Angle"), SpinBox(new KVQmaxDoubleSpinBox, {0, 180},
                                    {ShownSetting::SelectByAngleValue, Stored().selectByAngleValue,
                                     OnSelectByAngleValueChanged})});

    const auto key = GetISceneEventManager()->RegisterCallback(this);
    // The function captures the key alone, which is all that ending the registration takes.
    nodeEvents = Registration([key] { GetISceneEventManager()->UnRegisterCallback(key); });
}

QWidget* SubobjectSelectionRollupWidget::LevelButton(SubObjectLevel level, const QString& name,
                                                     void (Panel::*slot)())
{
    auto* button = new QPushButton;
    button->setCheckable(true);
    // `name` is also part of the icon's resource path, so the strings passed in are not free text.
    button->setIcon(MaxSDK::LoadMaxMultiResIcon(":/Common/" + name));
    button->setIconSize(levelIconSize);
    button->setAccessibleName(name);
    connect(button, &QPushButton::clicked, this, slot);
    levelButtons[level] = button;
    return button;
}

void SubobjectSelectionRollupWidget::ToggleLevel(SubObjectLevel level)
{
    Interface& core = *GetCOREInterface();
    // With Edge active, a click on Edge goes to Object, and a click on Vertex goes to Vertex.
    core.SetSubObjectLevel(core.GetSubObjectLevel() == level ? SubObjectLevel::Object : level);
    // A level that the host refuses brings no event to put the button right.
    if (core.GetSubObjectLevel() == SubObjectLevel::Object)
        levelButtons[level]->setChecked(false);
}

void SubobjectSelectionRollupWidget::SubobjectSelectionChanged(const NodeKeyTab& /*nodes*/)
{
    // At the object level no button matches, so all are cleared. `setChecked` does not emit
    // `clicked`, so this never leads back into `ToggleLevel`.
    for (const auto& [level, button] : levelButtons)
        button->setChecked(level == GetCOREInterface()->GetSubObjectLevel());
}
