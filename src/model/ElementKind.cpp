/*
 * Ties the three element kinds to the mesh calls that serve them: a table of member pointers,
 * indexed by kind, lets one function read and one function write vertex, edge and face selections.
 */
#include "model/ElementKind.h"

namespace {

struct MeshCalls
{
    int (MNMesh::*count)() const;
    void (MNMesh::*getByFlag)(BitArray&, unsigned) const;
    void (MNMesh::*select)(const BitArray&);
};

// The rows must stay in the order of `ElementKind`, whose value is the index.
constexpr PerKind<MeshCalls> meshCalls{{{
    {&MNMesh::VNum, &MNMesh::getVerticesByFlag, &MNMesh::VertexSelect},
    {&MNMesh::ENum, &MNMesh::getEdgesByFlag, &MNMesh::EdgeSelect},
    {&MNMesh::FNum, &MNMesh::getFacesByFlag, &MNMesh::FaceSelect},
}}};

} // namespace

SelectionMode SelectionModeAt(SubObjectLevel level)
{
    switch (level) {
    case SubObjectLevel::Vertex: return ElementKind::Vertex;
    case SubObjectLevel::Edge:
    case SubObjectLevel::Border: return ElementKind::Edge;
    case SubObjectLevel::Polygon:
    case SubObjectLevel::Element: return ElementKind::Face;
    default: return std::nullopt;
    }
}

BitArray GetMeshSelection(const MNMesh& mesh, ElementKind kind)
{
    BitArray selection;
    (mesh.*meshCalls[kind].getByFlag)(selection, MN_SEL);
    return selection;
}

void SetMeshSelection(MNMesh& mesh, ElementKind kind, BitArray selection)
{
    // The set was passed by value, so resizing it to the mesh's count leaves the caller's own set
    // alone.
    selection.SetSize((mesh.*meshCalls[kind].count)());
    (mesh.*meshCalls[kind].select)(selection);
}
