#pragma once

#include "model/UVCluster.h"
#include "model/UVTopology.h"

#include "sdk/scene/INode.h"

class UVClusterRenderData;
class UVClusterSelectionData;

/// The UV topology of one map channel of one node: its tables, its shells and its selection state.
///
/// It is built whole and never updated: UVs are edited in place, but after a change of topology it is stale
/// and has to be built again. Only data that are `editable` may be edited or selected in.
class UVClusterData : public TriangulationTables, public VertexTables, public EdgeTables, public FaceTables
{
public:
    /// Use `CreateUVClusterData`, which sees to it that there is an object with a map.
    UVClusterData(INode* sceneNode, int channel);
    ~UVClusterData();
    UVClusterData(const UVClusterData&) = delete;
    UVClusterData& operator=(const UVClusterData&) = delete;

    INode* node;
    int mapChannel;
    PolyObject* polyObject = nullptr;
    MNMap* map = nullptr;

    /// The sizes of the mesh and the map at the time of the build.
    int faceCount = 0;
    int edgeCount = 0;
    int vertexCount = 0;
    int uvVertexCount = 0;

    /// In the order of their lowest faces.
    Tab<std::unique_ptr<UVCluster>> shells;
    std::unique_ptr<UVClusterSelectionData> selection;
    /// The view's owner of these data; null when they were built for one command.
    UVClusterRenderData* renderData = nullptr;

    /// The node's own object is a polygon object, and the map is consistent.
    bool editable = false;
    /// Every live face has a map face with as many corners.
    bool mapConsistent = false;
    /// The shells' stored measures and picking trees match the map.
    bool boundsCurrent = false;
    /// False when the map is empty or uses map vertices that it does not have; nothing else is valid then.
    bool built = false;

    MNMesh& Mesh() const { return polyObject->GetMesh(); }
    Point2 UV(int uvVertex) const { return map->v[uvVertex].XY(); }

    /// Tells the Editable Poly that the map changed, if the data are editable.
    void NotifyMapChanged() const;
    /// Rebuilds the picking tree of every shell, if the data are editable. Defined beside `QuadTree`.
    void RebuildQuadTrees();

    /// Gives each fan of faces at a bow-tie UV vertex a map vertex of its own, and with `splitShared` also
    /// each mesh vertex that shares an inner UV vertex with another. No UV moves. Returns whether there was
    /// no bow tie. The map must be consistent; the tables are stale afterwards.
    bool CleanUpUVs(bool splitShared);

    // Drags. Each transform places the UVs that are shown as selected from the snapshot, so its arguments are
    // the whole change since `SnapshotUVs`; before the first one the snapshot is all zero. A transform that
    // would give a UV that is not finite does nothing.

    void SnapshotUVs();
    /// Subtracts `offset`.
    void MoveSelectedUVs(ElementKind kind, Point2 offset);
    /// Counter-clockwise, and rigid in the picture that the view shows.
    void RotateSelectedUVs(ElementKind kind, Point2 pivot, float radians);
    void ScaleSelectedUVs(ElementKind kind, Point2 factor, Point2 pivot);

    // clang-format off
    void MoveSelectedVertexUVs(Point2 offset) { MoveSelectedUVs(ElementKind::Vertex, offset); }
    void MoveSelectedEdgeUVs(Point2 offset) { MoveSelectedUVs(ElementKind::Edge, offset); }
    void MoveSelectedFaceUVs(Point2 offset) { MoveSelectedUVs(ElementKind::Face, offset); }
    void RotateSelectedVertexUVs(Point2 pivot, float angle) { RotateSelectedUVs(ElementKind::Vertex, pivot, angle); }
    void RotateSelectedEdgeUVs(Point2 pivot, float angle) { RotateSelectedUVs(ElementKind::Edge, pivot, angle); }
    void RotateSelectedFaceUVs(Point2 pivot, float angle) { RotateSelectedUVs(ElementKind::Face, pivot, angle); }
    void ScaleSelectedVertexUVs(Point2 factor, Point2 pivot) { ScaleSelectedUVs(ElementKind::Vertex, factor, pivot); }
    void ScaleSelectedEdgeUVs(Point2 factor, Point2 pivot) { ScaleSelectedUVs(ElementKind::Edge, factor, pivot); }
    void ScaleSelectedFaceUVs(Point2 factor, Point2 pivot) { ScaleSelectedUVs(ElementKind::Face, factor, pivot); }
    // clang-format on

private:
    void BuildTablesAndShells(const MappedMesh& source);
    void ListShellUVEdges();
    template <class Transform>
    void TransformSelectedUVs(ElementKind kind, const Transform& transform);

    Tab<Point2> uvSnapshot;
};

/// The objects that a command works on. The list does not own them.
using ClusterDataList = Tab<UVClusterData*>;

/// Null when the node yields no polygon object or that has no such channel.
std::unique_ptr<UVClusterData> CreateUVClusterData(INode* node, int channel);
/// The data of each node that has a usable map, in order. A map that is invalid is reported on the listener.
Tab<std::unique_ptr<UVClusterData>> CreateUVClusterDataList(const INodeTab& nodes, int channel);
