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

/// A whole map channel of some nodes, with their selections, and the meshes that it is asked to keep.
class MapTopoChangedRestoreObject final : public UVSelectionRestoreObject
{
public:
    MapTopoChangedRestoreObject(INodeTab recordedNodes, int channel);

    void Restore(bool isUndo) override;
    void Redo() override;
    std::string Description() const override { return RestoreObj::Description(); }

    /// Keeps the vertices, edges and faces of the mesh of `node`, one of the record's, as they are now, so
    /// that undo and redo give them back too. For an edit that changes more of a mesh than its map and
    /// selection; until it is called, the record holds no copy of any mesh.
    void KeepMesh(const INode* node);

private:
    /// What of a mesh is kept: everything but its maps.
    struct MeshParts
    {
        int node;
        Tab<MNVert> v;
        Tab<MNEdge> e;
        Tab<MNFace> f;
        Tab<IndexList> vedg;
        Tab<IndexList> vfac;
    };

    void Exchange();

    /// For each node, the map that the next `Restore` or `Redo` puts in place of the present one.
    Tab<MNMap> otherMaps;
    /// The same for the kept meshes.
    Tab<MeshParts> otherMeshes;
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

/// Cancels any open hold and opens one with `record`, suspended so that the edit adds nothing to it. The
/// record that is returned belongs to the hold.
RestoreObj& BeginSuspendedHold(std::unique_ptr<RestoreObj> record);
/// Makes the suspended hold an undo entry. Does nothing when there is none.
void AcceptSuspendedHold(std::string_view undoName);
