#pragma once

#include "sdk/scene/Interface.h"

enum class GizmoKind
{
    Move,
    Rotate,
    Scale,
    FreeForm,
};

/// The gizmo of a command mode. The free-form gizmo serves the select modes.
constexpr GizmoKind GizmoKindOf(CommandModeID tool)
{
    using enum CommandModeID;
    switch (tool) {
    case ObjectMove:
    case SubObjectMove: return GizmoKind::Move;
    case ObjectRotate:
    case SubObjectRotate: return GizmoKind::Rotate;
    case ObjectSelect:
    case SubObjectSelect: return GizmoKind::FreeForm;
    default: return GizmoKind::Scale;
    }
}
