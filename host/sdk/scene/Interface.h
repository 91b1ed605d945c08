#pragma once

#include "sdk/scene/GraphicsWindow.h"
#include "sdk/scene/INode.h"

class Interface;
class QWidget;

enum class SubObjectLevel
{
    Object = 0,
    Vertex = 1,
    Edge = 2,
    Border = 3,
    Polygon = 4,
    Element = 5,
};

/// The six tools at object level, then the same six below it.
enum class CommandModeID
{
    ObjectMove = 1,
    ObjectRotate,
    ObjectScale,
    ObjectUniformScale,
    ObjectSquash,
    ObjectSelect,
    SubObjectMove,
    SubObjectRotate,
    SubObjectScale,
    SubObjectUniformScale,
    SubObjectSquash,
    SubObjectSelect,
};

class CommandMode
{
public:
    explicit CommandMode(CommandModeID modeID) : id(modeID) {}
    CommandModeID ID() const { return id; }

private:
    CommandModeID id;
};

class CommandModeChangedCallback
{
public:
    virtual ~CommandModeChangedCallback() = default;
    virtual void ModeChanged(CommandMode oldMode, CommandMode newMode) = 0;
};

class RedrawViewsCallback
{
public:
    virtual ~RedrawViewsCallback() = default;
    /// Called after the host has drawn its viewport.
    virtual void proc(Interface* core) = 0;
};

enum SysCursor
{
    SYSCUR_MOVE = 1,
    SYSCUR_SELECT = 6,
};

/// The host as a plugin sees it.
class Interface
{
public:
    virtual ~Interface() = default;

    /// The scene has no animation, so the time stands still.
    TimeValue GetTime() const { return 0; }
    /// In the order in which they were selected.
    virtual INodeTab GetSelectedNodes() const = 0;

    virtual SubObjectLevel GetSubObjectLevel() const = 0;
    /// The level stays at the object while no Editable Poly is selected.
    virtual void SetSubObjectLevel(SubObjectLevel level) = 0;

    virtual CommandMode GetCommandMode() const = 0;
    virtual void RegisterCommandModeChangedCallback(CommandModeChangedCallback* callback) = 0;
    virtual void UnRegisterCommandModeChangedCallback(CommandModeChangedCallback* callback) = 0;

    /// These only ask for a redraw, which comes later and serves all requests made until then.
    virtual void RedrawViews(TimeValue t) = 0;
    void ForceCompleteRedraw() { RedrawViews(GetTime()); }
    virtual void RegisterRedrawViewsCallback(RedrawViewsCallback* callback) = 0;
    virtual void UnRegisterRedrawViewsCallback(RedrawViewsCallback* callback) = 0;
    /// The active viewport's graphics window while the redraw callbacks run; null at other times.
    virtual GraphicsWindow* GetActiveGraphicsWindow() const = 0;

    /// Drops the undo history.
    virtual void FlushUndoBuffer() = 0;
    /// Says whether the scene has changes that closing it would lose.
    virtual void SetSaveRequiredFlag(bool required) = 0;

    /// The main window, shown or not; null and 0 without a display.
    virtual QWidget* GetQmaxMainWindow() const = 0;
    virtual HWND GetMAXHWnd() const = 0;
    HCURSOR GetSysCursor(SysCursor id) const { return id == SYSCUR_MOVE ? HCURSOR::Move : HCURSOR::Select; }
};

using Interface13 = Interface;

Interface* GetCOREInterface();
Interface13* GetCOREInterface13();
