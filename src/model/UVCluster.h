#pragma once

#include "model/ElementKind.h"
#include "model/OpaquePtr.h"
#include "model/UVBox.h"

#include <functional>

class QuadTree;
class UVClusterData;
class UVPackerNode;
class UVUnwrapSolver;
struct PackerGrid;

/// The outline that a pull gives a shell.
enum class PullShape
{
    Circle = 0,
    Square = 1,
};

/// One UV shell: faces that hang together across edges that are not map seams.
///
/// The members that move UVs neither notify the host nor, unless they say so, update the stored measures.
/// None of them writes a UV that is not finite: the shell is left as it was instead.
class UVCluster
{
public:
    explicit UVCluster(UVClusterData& data) : owner(&data) {}

    UVClusterData* owner;

    /// In the order in which the flood fill reached them, as are the lists below.
    Tab<int> faces;
    /// The mesh edges that are map seams, once for each face of the shell beside them.
    Tab<int> seamEdges;
    Tab<int> uvVertices;
    /// The UV vertices at which a map seam or an open edge of the shell starts.
    Tab<int> boundaryUVVertices;
    Tab<int> vertices;
    /// These two are empty unless the owner is editable.
    Tab<int> uvEdges;
    Tab<int> boundaryUVEdges;

    /// The stored measures, as of the last `UpdateBounds`.
    UVBox bounds;
    float area3D = 0;
    float uvArea = 0;

    /// The result of the last group operation.
    int groupID = 0;

    /// Each is null until it is first needed.
    OpaquePtr<QuadTree> quadTree;
    OpaquePtr<UVPackerNode> packerNode;
    OpaquePtr<UVUnwrapSolver> solver;

    // Measures

    /// The areas leave out faces that have died since the build.
    void UpdateBounds();
    /// The UV area, counted negative where faces are mirrored.
    double SignedUVArea() const;
    /// The pixels that one unit of 3D length covers on a square texture. Not finite without 3D area.
    float GetTexelDensity(int textureSize) const;
    /// Scales the shell to `density` about `pivot`, by default its stored centre, sets w to 0 and updates the
    /// stored measures. Does nothing when that scale is not finite and positive.
    void SetTexelDensity(float density, int textureSize, std::optional<Point2> pivot = std::nullopt);

    // Moving

    /// Runs `edit`, which may write this shell's map vertices. When it leaves one that is not finite, all of
    /// them get their old values back and the result is false.
    bool EditUVs(const std::function<void()>& edit);
    /// `EditUVs` that sends the u and v of each UV vertex through `move` and leaves w alone.
    bool TransformUVs(const std::function<Point2(Point2)>& move);

    // Selection: whether some element of the shell's faces is selected in the mesh

    bool HasSelected(ElementKind kind) const;
    bool HasSelectedVertices() const { return HasSelected(ElementKind::Vertex); }
    bool HasSelectedEdges() const { return HasSelected(ElementKind::Edge); }
    bool HasSelectedFaces() const { return HasSelected(ElementKind::Face); }
    /// False at object level.
    bool HasSelectionAtLevel(SubObjectLevel level) const;
    /// At the host's current level.
    bool HasSelection() const;

    // Group IDs, which are stored per face with the node

    /// The most frequent ID from 0 to 998 among the faces, the lowest on a tie; 0, the group of faces never
    /// grouped, when there is none.
    int GetDominantGroupID();
    /// Stored IDs of another number of faces than the map has are all reset to 0 first.
    void SetGroupID(int id);
    /// Gives every face the dominant ID.
    void UnifyGroupIDs();

    // Laying out

    /// Turns the shell about its stored centre to be as low as possible, if that changes its stored height by
    /// more than a tenth.
    void RotateToMinHeight();
    /// Lays a regular grid of quads out as a rectangle at the origin, spaced by its 3D edge lengths, with the
    /// longer side along u. Any other shell is left as it was, and the result is false.
    bool StraightenGrid();

    // Defined beside the types that they create

    /// Continues unfolding the shell, on the solver that it keeps. False when the shell is left as it was.
    bool FlattenCluster(bool orient);
    /// Gives the shell a fresh layout, and a fresh solver. False when the shell is left as it was.
    bool PullCluster(bool orient, PullShape shape);
    /// The stored measures must be current.
    void RebuildQuadTree();
    /// Replaces the packer node by one that is sized from the stored box, and not drawn yet.
    UVPackerNode& CreatePackerNode(const PackerGrid& grid);
};

using ClusterList = Tab<UVCluster*>;
