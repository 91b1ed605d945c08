/*
 * Counts triangles, resizes the mesh, and turns element flags into bit sets and back. The calls
 * for vertices, edges and faces share two templates, so all three treat dead elements alike.
 */
#include "sdk/mesh/MNMesh.h"

namespace {

template <class Element>
void GetByFlag(const Tab<Element>& elements, BitArray& set, unsigned flag)
{
    set.SetSize(elements.size());
    // Asking for `MN_DEAD` itself therefore gives an empty set. With several bits in `flag`, one
    // of them is enough.
    for (int i = 0; i < elements.size(); ++i)
        set.Set(i, elements[i].GetFlag(flag) && !elements[i].GetFlag(MN_DEAD));
}

template <class Element>
void Select(Tab<Element>& elements, const BitArray& set)
{
    for (int i = 0; i < std::min(elements.size(), set.GetSize()); ++i)
        elements[i].SetFlag(MN_SEL, set[i]);
}

} // namespace

int MNMesh::TriNum() const
{
    int count = 0;
    for (const MNFace& face : f)
        if (!face.GetFlag(MN_DEAD))
            count += face.TriNum();
    return count;
}

void MNMesh::setNumVerts(int count)
{
    v.resize(count);
    // The edges and the lists round the vertices still describe the old size; clearing the flag
    // lets the next `FillInMesh` rebuild them.
    SetFlag(MN_MESH_FILLED_IN, false);
}

void MNMesh::setNumFaces(int count)
{
    f.resize(count);
    SetFlag(MN_MESH_FILLED_IN, false);
}

void MNMesh::getVerticesByFlag(BitArray& set, unsigned flag) const
{
    GetByFlag(v, set, flag);
}

void MNMesh::getEdgesByFlag(BitArray& set, unsigned flag) const
{
    GetByFlag(e, set, flag);
}

void MNMesh::getFacesByFlag(BitArray& set, unsigned flag) const
{
    GetByFlag(f, set, flag);
}

void MNMesh::VertexSelect(const BitArray& set)
{
    Select(v, set);
}

void MNMesh::EdgeSelect(const BitArray& set)
{
    Select(e, set);
}

void MNMesh::FaceSelect(const BitArray& set)
{
    Select(f, set);
}
