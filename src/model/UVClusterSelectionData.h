#pragma once

#include "model/Buffer.h"
#include "model/ElementKind.h"

class UVClusterData;

/// A selection at both levels: the mesh's elements, and the UV elements, which tell the sides of a seam
/// apart. A face is its own UV element.
struct SelectionSets
{
    BitArray mesh;
    BitArray uv;
};

/// The selection state of one kind of element. Lists hold UV elements; draw lists hold their UV vertices, as
/// points, pairs or triples.
struct ElementSelection
{
    /// The selection that is being built; between gestures, the mesh's.
    SelectionSets current;
    /// The selection at the start of the gesture.
    SelectionSets saved;
    /// What a marquee, a loop pick or a shell pick found.
    UBuffer picked;

    /// What is under the cursor: every face, or the nearest edge or vertex.
    Buffer hoverList;
    /// What is drawn in the hover colour.
    Buffer hoverDrawList;

    /// What is shown as selected. These three always describe the same elements.
    BitArray displaySet;
    Buffer displayList;
    Buffer displayDrawList;
};

/// The selection state of one `UVClusterData`. It is empty, and must not be used, unless the owner is
/// editable.
class UVClusterSelectionData
{
public:
    explicit UVClusterSelectionData(const UVClusterData& data);

    ElementSelection& operator[](ElementKind kind) { return kinds[kind]; }
    const ElementSelection& operator[](ElementKind kind) const { return kinds[kind]; }

    /// Empties the picked list and the hover draw list.
    void ClearPicked(ElementKind kind);
    /// `ClearPicked`, and clears the current sets.
    void ResetSelection(ElementKind kind);
    /// Adds a UV element, and its mesh element, to the current sets.
    void Add(ElementKind kind, int element);
    /// Removes a UV element and its mesh element, except that a seam stays selected while its other side is.
    void Remove(ElementKind kind, int element);

    /// Copies the current sets to the saved ones.
    void SaveSelection(ElementKind kind) { kinds[kind].saved = kinds[kind].current; }
    /// Copies the mesh's selection to the saved mesh set, and for faces, which are their own UV elements, to
    /// the saved UV set as well. The sets keep the owner's sizes.
    void SaveMeshSelection(ElementKind kind);
    /// Makes the current sets and the display follow the mesh, with every side of each selected element.
    void ReadFromMesh(ElementKind kind);
    /// Makes the current sets and the display hold exactly `uvElements`. The mesh is not changed.
    void SetUVSelection(ElementKind kind, const BitArray& uvElements);
    /// The UV elements of `meshElements`.
    BitArray MeshToUVElements(ElementKind kind, const BitArray& meshElements) const;

    /// These replace the display, from UV elements or with every side of mesh elements. Elements beyond the
    /// owner's, such as those of a mesh that has grown since the build, are left out.
    void SetDisplay(ElementKind kind, const BitArray& uvElements);
    void SetDisplayFromMesh(ElementKind kind, const BitArray& meshElements);
    /// Appends the UV vertices with which `element` is drawn. An element that the owner does not have is
    /// refused as the host's containers refuse an index.
    void AppendDrawIndices(ElementKind kind, int element, Buffer& drawList) const;

    /// Appends the loop through a UV edge, which runs straight on through UV vertices with four UV edges.
    /// These two append a seed that is no UV edge alone.
    void GetEdgeLoop(int seed, Tab<int>& loop);
    /// Appends the ring through a UV edge, which crosses quads and ends at, and with, a seam or an open edge.
    void GetEdgeRing(int seed, Tab<int>& ring);
    /// These add the loops or rings of all of `seeds` to `result`; both are sets of UV edges.
    void ExpandToEdgeLoops(const BitArray& seeds, BitArray& result);
    void ExpandToEdgeRings(const BitArray& seeds, BitArray& result);
    /// Makes the loop through a UV edge the picked UV edges. A seed that is no UV edge picks nothing.
    void PickEdgeLoop(int seed);
    /// Makes the faces of the shell that holds `face`, if one does, the picked faces.
    void PickShellFaces(int face);

    // clang-format off
    void ClearPickedVertices() { ClearPicked(ElementKind::Vertex); }
    void ClearPickedEdges() { ClearPicked(ElementKind::Edge); }
    void ClearPickedFaces() { ClearPicked(ElementKind::Face); }
    void ResetVertexSelection() { ResetSelection(ElementKind::Vertex); }
    void ResetEdgeSelection() { ResetSelection(ElementKind::Edge); }
    void ResetFaceSelection() { ResetSelection(ElementKind::Face); }
    void SaveVertexSelection() { SaveSelection(ElementKind::Vertex); }
    void SaveEdgeSelection() { SaveSelection(ElementKind::Edge); }
    void SaveMeshVertexSelection() { SaveMeshSelection(ElementKind::Vertex); }
    void SaveMeshEdgeSelection() { SaveMeshSelection(ElementKind::Edge); }
    void SaveMeshFaceSelection() { SaveMeshSelection(ElementKind::Face); }
    void SetDisplayVertices(const BitArray& set) { SetDisplay(ElementKind::Vertex, set); }
    void SetDisplayEdges(const BitArray& set) { SetDisplay(ElementKind::Edge, set); }
    void SetDisplayFaces(const BitArray& set) { SetDisplay(ElementKind::Face, set); }
    void SetDisplayVerticesFromMeshVertices(const BitArray& set) { SetDisplayFromMesh(ElementKind::Vertex, set); }
    void SetDisplayEdgesFromMeshEdges(const BitArray& set) { SetDisplayFromMesh(ElementKind::Edge, set); }
    BitArray MeshVerticesToUVVertices(const BitArray& set) const { return MeshToUVElements(ElementKind::Vertex, set); }
    BitArray MeshEdgesToUVEdges(const BitArray& set) const { return MeshToUVElements(ElementKind::Edge, set); }
    // clang-format on

private:
    using Walk = void (UVClusterSelectionData::*)(int, Tab<int>&);

    int MeshElementOf(ElementKind kind, int element) const;
    void ForEachUVElement(ElementKind kind, const BitArray& meshElements, const auto& visit) const;
    void ClearDisplay(ElementKind kind);
    void AddToDisplay(ElementKind kind, int element);
    void Expand(Walk walk, const BitArray& seeds, BitArray& result);

    const UVClusterData& owner;
    PerKind<ElementSelection> kinds;
    /// The UV edges that the running walk has left behind.
    UBuffer visited;
};
