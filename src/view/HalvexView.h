#pragma once

#include "model/UndoRecords.h"
#include "view/HalvexCamera.h"
#include "view/ViewWindows.h"
#include "view/input/InputState.h"
#include "view/render/HalvexBackdropTexture.h"
#include "view/render/UVClusterRenderData.h"

class HalvexFreeFormGizmo;
class HalvexTransformGizmo;
class HostCallbacks;
class HvxWindow;

/// The UV view. At most one exists; the tool window owns it. It has no loop, timer or thread: the picture
/// changes when someone calls `Redraw`. While it exists its window's context is the current one, except
/// within `ViewWindows::UseOffScreenContext`.
///
/// The members are defined by topic, in the files named at the head of each group.
class HalvexView
{
public:
    // HalvexView.cpp

    HalvexView();
    ~HalvexView();
    HalvexView(const HalvexView&) = delete;
    HalvexView& operator=(const HalvexView&) = delete;

    /// Creates the windows and loads the selected nodes; whoever shows the view draws its first frame. When
    /// it returns false it has said why on the listener, and the view is only fit to be destroyed.
    bool Init();

    const ViewWindows& Windows() const { return *windows; }
    /// The handle of the window that the tool window embeds.
    HWND NativeWindow() const;
    /// Null until the tool window has been built.
    HvxWindow* ToolWindow() const { return toolWindow; }
    void SetToolWindow(HvxWindow* window) { toolWindow = window; }

    HalvexCamera& Camera() { return camera; }
    SelectionMode Mode() const { return mode; }
    /// Replaces or, with null, removes the backdrop, and redraws.
    void SetBackdrop(std::unique_ptr<HalvexBackdropTexture> image);

    /// The data of every loaded node, in order. They last until the next reload.
    ClusterDataList CollectClusterData() const;
    /// Null when the node is not loaded.
    const UVClusterData* FindClusterData(const INode* node) const;
    /// Uploads every node's UVs again after an edit, then calls `UpdateShellBounds`.
    void RefreshUVs();
    /// Brings stale measures and picking trees up to date, unless a hold is open.
    void UpdateShellBounds();

    // render/ViewFrame.cpp

    /// Draws a frame and shows it.
    void Redraw();
    /// Draws a frame into the back buffer.
    void RenderFrame();
    void Resize(int newWidth, int newHeight);

    // input/ViewPointer.cpp

    void OnCursorMove(Point2 pixel);
    void OnMouseButton(ViewButton button, bool pressed, InputClock::time_point time);
    void OnScroll(float steps);
    /// Finishes a marquee or a gizmo drag as the release of the button would.
    void EndGesture();
    /// The UV point under a pixel.
    Point2 CursorToUV(Point2 pixel) const;

    /// While hover tracking is off, moving the cursor highlights nothing.
    void EnableHoverTracking() { pointer.hoverTracking = true; }
    void DisableHoverTracking() { pointer.hoverTracking = false; }

    Modifiers modifiers;
    PointerState pointer;

    // input/ViewHover.cpp

    /// Highlights every face under `uv`, or the nearest edge or vertex within reach; returns whether there is
    /// any.
    bool PickHover(Point2 uv);

    // input/ViewSelection.cpp. These work on every editable node, and start from the saved selection while
    // Ctrl or Alt is held. The meshes get the result at once, the display at the refresh.

    void SaveSelection(ElementKind kind);
    void ClickSelect(ElementKind kind);
    void BoxSelect(ElementKind kind, const UVBox& box);
    void SelectShell();
    void SelectEdgeLoop();
    void RefreshSelectionBuffers(ElementKind kind);

    void SaveVertexSelection() { SaveSelection(ElementKind::Vertex); }
    void SaveEdgeSelection() { SaveSelection(ElementKind::Edge); }
    void SaveFaceSelection() { SaveSelection(ElementKind::Face); }
    void ClickSelectVertex() { ClickSelect(ElementKind::Vertex); }
    void ClickSelectEdge() { ClickSelect(ElementKind::Edge); }
    void ClickSelectFace() { ClickSelect(ElementKind::Face); }
    void BoxSelectVertices(const UVBox& box) { BoxSelect(ElementKind::Vertex, box); }
    void BoxSelectEdges(const UVBox& box) { BoxSelect(ElementKind::Edge, box); }
    void BoxSelectFaces(const UVBox& box) { BoxSelect(ElementKind::Face, box); }
    void RefreshVertexSelectionBuffers() { RefreshSelectionBuffers(ElementKind::Vertex); }
    void RefreshEdgeSelectionBuffers() { RefreshSelectionBuffers(ElementKind::Edge); }
    void RefreshFaceSelectionBuffers() { RefreshSelectionBuffers(ElementKind::Face); }

    // gizmos/ViewGizmo.cpp

    /// Never null once `Init` has succeeded.
    const HalvexTransformGizmo* Gizmo() const { return gizmo.get(); }
    /// Swaps in the gizmo of a command mode, unless that mode chose the present one.
    void SetTool(CommandModeID newTool);
    /// Fits the gizmo to the selection that is shown, and hides it when there is none. `resetFreeForm` also
    /// sets the free-form gizmo straight and its pivot to the centre.
    void RefitGizmo(bool resetFreeForm);

    // sync/ViewHolds.cpp

    /// Cancels any open hold and opens a suspended one with a record of `kind` over the editable nodes, which
    /// is returned.
    RestoreObj& BeginHold(HoldKind kind);
    /// Makes that hold an undo entry, and resumes the selection callback.
    void AcceptHold(std::string_view undoName);
    /// Makes the open hold of a selection an undo entry; its record takes the selections after the edit as it
    /// goes. Does nothing when no hold is open.
    void CommitSelectionRecord(std::string_view undoName) { AcceptSuspendedHold(undoName); }

    void BeginSelectionHold() { BeginHold(HoldKind::Selection); }
    void BeginTopologyHold() { BeginHold(HoldKind::Topology); }
    void BeginUVMoveHold() { BeginHold(HoldKind::UVMove); }
    void AcceptSelectionHold(std::string_view undoName) { AcceptHold(undoName); }
    void AcceptTopologyHold(std::string_view undoName) { AcceptHold(undoName); }
    void AcceptUVMoveHold(std::string_view undoName) { AcceptHold(undoName); }

    /// Between these two the view does not hear of changes to nodes, so that its own edits do not reload it.
    void SuspendSelectionCallback() { nodeEvents.Reset(); }
    void ResumeSelectionCallback();
    /// Suspends the callback until the result is destroyed, unless it is suspended already.
    [[nodiscard]] Registration PauseSelectionCallback();

    // sync/ViewReload.cpp

    /// Ends any gesture and loads the host's selected nodes afresh, with their meshes' selections.
    void Reload();
    /// Reloads when one of the plugin's records has just run, and shows the sides of seams that it recorded.
    void ReloadAfterUndo();
    void SetPendingRestore(const SelectionSnapshot& selection) { pendingRestore = &selection; }
    /// Follows a change that the host made to the level, or to the sub-object selection of `nodes`.
    void FollowSubObjectSelection(const INodeTab& nodes);

private:
    struct Programs
    {
        HalvexShader colour;
        HalvexBackdropShader backdrop;
    };

    Tab<UVClusterRenderData*> EditableRenderData() const;
    int LongerSide() const { return std::max(width, height); }

    // render/ViewFrame.cpp
    void BuildGrid();
    void DrawMarqueeRectangle(const Frame& frame) const;

    // input/ViewPointer.cpp
    void OnDoubleClick();
    void OnLeftPress();
    void StartMarquee(Point2 uv);
    void MoveMarquee(Point2 uv);
    bool Hover(Point2 uv);
    void CloseGesture();

    // input/ViewSelection.cpp
    void ApplyPick(ElementKind kind, UVClusterRenderData& node, const std::function<void()>& pick);
    void GrowLastPicked(ElementKind kind, void (UVClusterSelectionData::*grow)(int));

    // gizmos/ViewGizmo.cpp
    void InitGizmo();
    UVBox ComputeSelectionBounds() const;
    void UpdateGizmoVisibility(const UVBox& selection);
    void CentreGizmo(const UVBox& selection);
    void UpdateGizmoScale();
    void UpdateGizmoGeometry();
    /// Null while the gizmo is of another kind; the steps below do nothing then.
    HalvexFreeFormGizmo* FreeFormGizmo() const;
    void ResetFreeFormAngle();
    void ResetFreeFormPivot();
    void PlaceFreeFormHandles(const UVBox& selection);

    // gizmos/ViewDrag.cpp
    void StartDrag(Point2 uv);
    void MoveDrag(Point2 uv);
    void SnapshotUVs();
    void ApplyMoveDrag(Point2 offset);
    void ApplyRotateDrag(Point2 pivot, float angle);
    void ApplyScaleDrag(Point2 factor, Point2 pivot);
    void DragFreeFormHandles(Point2 uv, float angle);
    void ApplyFreeFormDrag(Point2 uv, float angle);

    // sync/ViewReload.cpp
    void ReadSelectionMode();

    /// First, so that the contexts outlive every OpenGL object below.
    std::optional<ViewWindows> windows;
    HvxWindow* toolWindow = nullptr;
    int width = 800;
    int height = 800;

    HalvexCamera camera;
    std::optional<Programs> programs;
    VertexBuffer grid;
    std::unique_ptr<HalvexBackdropTexture> backdrop;
    Tab<std::unique_ptr<UVClusterRenderData>> renderData;

    SelectionMode mode;
    CommandModeID tool = CommandModeID::SubObjectSelect;
    std::unique_ptr<HalvexTransformGizmo> gizmo;

    /// At most one of these two gestures runs at a time.
    std::optional<Marquee> marquee;
    std::optional<GizmoDrag> drag;
    std::optional<PickedElement> lastPicked;
    /// Set from a record's restore or redo until the notification that follows it.
    const SelectionSnapshot* pendingRestore = nullptr;

    std::unique_ptr<HostCallbacks> hostCallbacks;
    Registration nodeEvents;
    Registration keyboardHook;
};

/// Null while the view is closed.
HalvexView* GetHalvexView();
GLFWwindow* GetViewWindow();

/// `HalvexView::Reload`, if the view is open.
void ReloadHalvexView(bool redraw);
void ReloadHalvexViewAfterUndo();
