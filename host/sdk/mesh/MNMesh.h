#pragma once

#include "sdk/core/BitArray.h"
#include "sdk/mesh/MNElements.h"

#include <map>

struct Corner;

constexpr unsigned MN_MESH_FILLED_IN = 2;

enum MNSelectionLevel
{
    MNM_SL_OBJECT = 0,
    MNM_SL_EDGE = 2,
};

/// A polygon mesh with map channels. It may be non-manifold, inconsistently wound or degenerate.
/// No call on it gives a node event or an undo record, and the calls that cut, fill and repair faces leave
/// it filled in. They keep the flags of every element that survives, and the indices too unless they say
/// otherwise. Map faces follow their mesh faces in every channel; one that disagrees is left as it is.
class MNMesh : public FlagUser
{
public:
    Tab<MNVert> v;
    Tab<MNEdge> e;
    Tab<MNFace> f;
    /// The edges and the faces round each vertex, each once. Valid while the mesh is filled in.
    Tab<IndexList> vedg;
    Tab<IndexList> vfac;

    int VNum() const { return v.size(); }
    int ENum() const { return e.size(); }
    int FNum() const { return f.size(); }
    /// The number of triangles of the live faces.
    int TriNum() const;
    const Point3& P(int vertex) const { return v[vertex].p; }

    // Building

    /// These two leave the mesh not filled in.
    void setNumVerts(int count);
    void setNumFaces(int count);
    /// Builds the edges, in order of first use, and the lists round the vertices from the live faces, and
    /// triangulates each face that has no triangles yet. Does nothing to a mesh that is filled in.
    void FillInMesh();

    // Map channels

    /// Null for any absent channel. A map keeps its address through `ClearMap` and `InitMap`.
    MNMap* M(int channel);
    const MNMap* M(int channel) const;
    /// Makes the channel present, with no vertices and no faces.
    void InitMap(int channel);
    /// Makes the channel absent.
    void ClearMap(int channel);
    /// Whether the edge's two faces use different map vertices at either end. False on an open edge, and
    /// where the map is absent or disagrees with either face.
    bool IsEdgeMapSeam(int channel, int edge) const;

    // Selection

    /// These size `set` to the number of elements and mark the live ones that carry `flag`.
    void getVerticesByFlag(BitArray& set, unsigned flag) const;
    void getEdgesByFlag(BitArray& set, unsigned flag) const;
    void getFacesByFlag(BitArray& set, unsigned flag) const;
    /// These set and clear `MN_SEL` within the length of `set` and leave the other elements alone.
    void VertexSelect(const BitArray& set);
    void EdgeSelect(const BitArray& set);
    void FaceSelect(const BitArray& set);

    // Geometry

    /// Zero for a face of no area. Unless normalised, twice the area long, as far as a float reaches.
    Point3 GetFaceNormal(int face, bool normalize) const;
    /// The angle between the normals of the edge's two faces, in radians; 0 on an open edge.
    float EdgeAngle(int edge) const;
    /// Gives one smoothing group to each region of `faces` that hangs together over edges of no more than
    /// `degrees`: a group that no face across its border has, in the list or outside it. Where those faces
    /// have all 32, the ones with several give one up; if that frees none, the region gets no group. So a
    /// mesh can be smoothed part by part, and comes out best with its groups cleared first. The cost follows
    /// the list.
    void AutoSmooth(float degrees, std::span<const int> faces);

    // Triangles and borders

    /// Chooses the face's triangles anew from its vertices' positions.
    void RetriangulateFace(int face);
    /// Cuts every live face into its triangles, or into others where those would repeat an edge. A face's
    /// first triangle keeps its index; the rest, and the new edges, are appended.
    void Triangulate();
    /// Every border loop at object level; at edge level those whose edges all carry `flag`. Where the border
    /// passes a vertex twice, a loop leaves it by the fan of faces that it came in by.
    void GetBorder(MNMeshBorder& border, MNSelectionLevel level, unsigned flag) const;
    /// Closes each loop of `GetBorder` with an appended face, and adds no vertex and no edge. A loop that
    /// passes a vertex twice gets a face for each part; a part of fewer than three edges stays open.
    void FillInBorders(const MNMeshBorder& border);

    // Repairs

    /// Gives each further fan of faces round a vertex a copy of the vertex, appended to the mesh. A fan hangs
    /// together over shared edges. Leaves the maps alone, and returns whether there was any such fan.
    bool EliminateBadVerts();
    /// Puts the edges and faces round each vertex in walking order, fan by fan: face i of a fan lies between
    /// its edges i and i + 1, and an open fan starts and ends at an open edge. Changes no index.
    void OrderVerts();
    /// Removes each side of a face that runs from a vertex to itself, with its map corners, and the faces
    /// that are left with fewer than three corners, whose neighbours then meet. If there was any, the edges
    /// are numbered anew and dead elements are collapsed.
    void EliminateNullEdges();
    /// Removes the channel's map vertices that no face uses.
    void EliminateIsoMapVerts(int channel);
    /// In every channel, gives each further mesh vertex that uses a map vertex a copy of its own.
    void EliminateDoubledMappingVerts();
    /// Marks as dead the faces that carry `flag`, and the edges and vertices that only they used.
    void DeleteFlaggedFaces(unsigned flag);
    /// Removes the dead vertices, edges and faces, with their map faces, and keeps the order of the rest.
    /// A vertex or an edge that a live face uses is not dead, whatever its flag says.
    void CollapseDeadStructs();

private:
    struct Channel
    {
        MNMap map;
        bool present = false;
    };

    void BuildEdges();
    int AppendEdge(int from, int to, int face);
    void ClearVertexLists();
    void BuildVertexLists();
    bool MapAgrees(const MNMap& map, int face) const;
    /// Makes map face `face` of the map vertices at `sources`, in each channel that agrees with their faces.
    void CopyMapCorners(int face, std::span<const Corner> sources);
    /// Replaces a face by the triangles at `corners`. Leaves the lists round the vertices out of date.
    void CutFace(int face, const Tab<int>& corners);
    /// Drops the corners at which a side of the face runs from a vertex to itself.
    void DropNullSides(int face);

    std::map<int, Channel> channels;
};
