#pragma once

#include "model/UVClusterData.h"
#include "model/UndoRecords.h"
#include "plugin/Settings.h"

#include "sdk/core/FunctionPublishing.h"
#include "sdk/core/Registration.h"

/// The core interface: everything that scripts can reach, the settings, and the frame round each command.
class KVZellInterface final : public FPInterfaceDesc
{
public:
    KVZellInterface();

    /// Panels write these directly; scripts go through the setters below.
    Settings settings;

    // The command frame

    /// Runs `operation(objects, arguments...)` between collecting and releasing the objects.
    template <class Operation, class... Arguments>
    void RunCommand(Operation operation, Arguments... arguments)
    {
        const ClusterDataList objects = CollectClusterData();
        const Registration release([this] { ReleaseClusterData(); });
        operation(objects, arguments...);
    }

    /// The view's data while it is open, once any gesture in it has ended; otherwise fresh data of the
    /// selected nodes, which last until `ReleaseClusterData`.
    ClusterDataList CollectClusterData();
    void ReleaseClusterData() { commandData.clear(); }

    /// Cancels any open hold and opens a suspended one with a record of `kind` over `nodes`, which is
    /// returned.
    RestoreObj& BeginHold(HoldKind kind, const INodeTab& nodes);
    /// Makes that hold an undo entry, and lets the view hear of node events again.
    void AcceptHold(std::string_view undoName);

    void BeginSelectionHold(const INodeTab& nodes) { BeginHold(HoldKind::Selection, nodes); }
    void BeginTopologyHold(const INodeTab& nodes) { BeginHold(HoldKind::Topology, nodes); }
    void BeginUVMoveHold(const INodeTab& nodes) { BeginHold(HoldKind::UVMove, nodes); }
    void AcceptSelectionHold(std::string_view undoName) { AcceptHold(undoName); }
    void AcceptTopologyHold(std::string_view undoName) { AcceptHold(undoName); }
    void AcceptUVMoveHold(std::string_view undoName) { AcceptHold(undoName); }

    // Published functions. Each reads its settings at the moment of the call.

    void Test();
    void BreakEdges();
    void StitchEdges();
    void NormalizeUVShells();
    void SelectUVShells();
    void PerformPlanar();
    void PackUVShells();
    void RotateToOptimal();
    void AlignShellByEdgeH();
    void AlignShellByEdgeV();
    void SelectBySmoothingGroups();
    void SelectByMaterialIDs();
    void SelectBySeams();
    void SelectEdgeLoops();
    void SelectEdgeRings();
    void SortBySizeH();
    void SortBySizeV();
    void RotateByAngleCW();
    void RotateByAngleCCW();
    void ScaleByPercent();
    void PerformARAP();
    void PerformHarmonicCircle();
    void PerformHarmonicSquare();
    void PerformStraighten();
    void GroupClusters();
    void OpenHalvex();
    void SelectByGroupID();
    void GetTexelDensityValue();
    void SelectByAngle();
    void LoadBackdrop();
    void RemoveBackdrop();
    void SmoothByUVShells();
    void PerformCleanUp();

    // Published properties. While the tool is open, a setter also shows the value in the control that edits
    // it.

    bool GetIsDisplayingSeams() const;
    int GetMappingChannel() const { return settings.mappingChannel; }
    float GetTexelDensity() const { return settings.texelDensity; }
    int GetTextureSize() const { return settings.textureSize; }
    int GetPackerResolution() const { return settings.packerResolution; }
    int GetPackerNumThreads() const { return settings.packerNumThreads; }
    float GetPackerPadding() const { return static_cast<float>(settings.packerPadding); }
    int GetSortPadding() const { return settings.sortPadding; }
    float GetRotationAngle() const { return settings.rotationAngle; }
    bool GetSnapToSelection() const { return settings.snapToSelection; }
    bool GetPackerNormalize() const { return settings.packerNormalize; }
    bool GetPackerRotateToOptimal() const { return settings.packerRotateToOptimal; }
    bool GetPackSelected() const { return settings.packSelected; }
    Point2 GetScale() const { return settings.scale; }
    int GetGroupID() const { return settings.groupID; }
    /// Scripts read this switch as 0 or 1.
    int GetGuessHorizontal() const { return settings.guessHorizontal ? 1 : 0; }
    float GetSelectByAngleValue() const { return settings.selectByAngleValue; }
    float GetBackdropOpacity() const { return settings.backdropOpacity; }
    Point2 GetBackdropResolution() const { return settings.backdropResolution; }
    float GetSmoothAngle() const { return settings.smoothAngle; }

    void SetIsDisplayingSeams(bool value);
    void SetMappingChannel(int value);
    void SetTexelDensity(float value);
    void SetTextureSize(int value);
    /// Holds the value within 64 to 2048.
    void SetPackerResolution(int value);
    void SetPackerNumThreads(int value);
    /// Stores whole pixels, truncated.
    void SetPackerPadding(float value);
    void SetSortPadding(int value);
    void SetRotationAngle(float value);
    void SetSnapToSelection(bool value);
    void SetPackerNormalize(bool value);
    void SetPackerRotateToOptimal(bool value);
    void SetPackSelected(bool value);
    void SetScale(Point2 value);
    void SetGroupID(int value);
    void SetGuessHorizontal(bool value);
    void SetSelectByAngleValue(float value);
    void SetBackdropOpacity(float value);
    void SetBackdropResolution(Point2 value);
    void SetSmoothAngle(float value);

private:
    FPStatus _dispatch_fn(FunctionID called, TimeValue t, FPValue& result, const FPParams& params) override;

    Tab<std::unique_ptr<UVClusterData>> commandData;
};

/// Never null.
KVZellInterface* GetKVZellInterface();
