#pragma once

#include "model/SelectionSnapshot.h"

#include "sdk/scene/Hold.h"

// Every record takes its before state when it is constructed, so it is made before the edit. The records over
// a list of nodes skip a node that has no polygon object of its own, or whose map is gone or has changed size
// outside the history.

/// The vertex, edge and face selections of some nodes. The after state is taken when the hold is accepted.
class UVSelectionRestoreObject : public RestoreObj
{
public:
    UVSelectionRestoreObject(INodeTab recordedNodes, int channel);

    void Restore(bool isUndo) override;
    void Redo() override;
    void EndHold() override;
    std::string Description() const override { return "Texture Vert Selected"; }

protected:
    INodeTab nodes;
    int mapChannel;

private:
    SelectionSnapshot before;
    SelectionSnapshot after;
};

/// A whole map channel of some nodes, with their selections.
class MapTopoChangedRestoreObject final : public UVSelectionRestoreObject
{
public:
    MapTopoChangedRestoreObject(INodeTab recordedNodes, int channel);

    void Restore(bool isUndo) override;
    void Redo() override;
    std::string Description() const override { return RestoreObj::Description(); }

private:
    void ExchangeMaps();

    /// For each node, the map that the next `Restore` or `Redo` puts in place of the present one.
    Tab<MNMap> otherMaps;
};

/// The u, v and w of a map channel of some nodes, with the selection of `mode`, which a move does not change.
class UVVertMoveRestoreObject final : public RestoreObj
{
public:
    UVVertMoveRestoreObject(INodeTab recordedNodes, int channel, SelectionMode mode);

    /// Does nothing when the hold is being cancelled.
    void Restore(bool isUndo) override;
    void Redo() override;
    std::string Description() const override { return "Texture Vertices Moved"; }

private:
    void ExchangeUVs();

    INodeTab nodes;
    int mapChannel;
    /// For each node, the UVs that the next `Restore` or `Redo` puts in place of the present ones.
    Tab<Tab<UVVert>> otherUVs;
    SelectionSnapshot selection;
};

/// The smoothing groups of one object's faces.
class SmoothingGroupRestore final : public RestoreObj
{
public:
    explicit SmoothingGroupRestore(PolyObject* polyObject);

    void Restore(bool isUndo) override;
    void Redo() override;
    std::string Description() const override { return "Smoothing Groups Restore"; }

private:
    void ExchangeGroups();

    PolyObject* object;
    Tab<std::uint32_t> otherGroups;
};

/// What an edit changes, and so which record its hold gets.
enum class HoldKind
{
    Selection,
    Topology,
    UVMove,
};

/// `mode` is the selection that a UV-move record keeps.
std::unique_ptr<RestoreObj> MakeRecord(HoldKind kind, const INodeTab& nodes, int channel, SelectionMode mode);

/// Cancels any open hold and opens one with `record`, suspended so that the edit adds nothing to it.
void BeginSuspendedHold(std::unique_ptr<RestoreObj> record);
/// Makes the suspended hold an undo entry. Does nothing when there is none.
void AcceptSuspendedHold(std::string_view undoName);
