/*
 * Keeps, for vertices, edges and faces, a current and a saved selection in both mesh and UV
 * elements, and a separate display set with its draw indices. Selections come either from the mesh
 * flags, which are spread to all matching UV elements, or from single UV elements, which are
 * traced back to their mesh element. Adding and removing touch only the current sets, so the
 * display has to be set as well for a change to show. Nothing here writes to the mesh.
 */
#include "model/UVClusterSelectionData.h"

#include "model/UVClusterData.h"

namespace {

ElementSelection EmptySelection(int meshElements, int uvElements)
{
    ElementSelection selection;
    selection.current = selection.saved = {BitArray(meshElements), BitArray(uvElements)};
    selection.picked = UBuffer(uvElements);
    selection.displaySet.SetSize(uvElements);
    return selection;
}

} // namespace

UVClusterSelectionData::UVClusterSelectionData(const UVClusterData& data) : owner(data)
{
    // For data that are not editable, the sets keep their default state and are never sized.
    if (!owner.editable)
        return;
    // The two sizes differ where the map has seams: a cube cut into six separate quads has 8 mesh
    // vertices but 24 UV vertices, and 12 mesh edges but 24 UV edges. Faces match one to one.
    kinds[ElementKind::Vertex] = EmptySelection(owner.vertexCount, owner.uvVertexCount);
    kinds[ElementKind::Edge] = EmptySelection(owner.edgeCount, owner.uvEdges.size());
    kinds[ElementKind::Face] = EmptySelection(owner.faceCount, owner.faceCount);
    visited = UBuffer(owner.uvEdges.size());
}

int UVClusterSelectionData::MeshElementOf(ElementKind kind, int element) const
{
    if (kind == ElementKind::Face)
        return element;
    return kind == ElementKind::Edge ? owner.uvEdges[element].meshEdge : owner.UvVertMapVert[element];
}

/// A UV element may be visited more than once.
void UVClusterSelectionData::ForEachUVElement(ElementKind kind, const BitArray& meshElements,
                                              const auto& visit) const
{
    // Listed in the order in which `ElementKind` indexes them; another order would apply the wrong
    // limit.
    const PerKind<int> meshElementCounts{{owner.vertexCount, owner.edgeCount, owner.faceCount}};
    const int meshElementCount = meshElementCounts[kind];
    meshElements.ForEachSet([&](int element) {
        // The set may come from a mesh that has grown since the build, and the tables have no
        // entry for the extra elements.
        if (element >= meshElementCount)
            return;
        if (kind == ElementKind::Face) {
            visit(element);
            return;
        }
        for (const int side :
             kind == ElementKind::Edge ? owner.EdgeMapUVEdges[element] : owner.VertMapUVVerts[element])
            if (side >= 0)
                visit(side);
    });
}

void UVClusterSelectionData::ClearPicked(ElementKind kind)
{
    kinds[kind].picked.Clear();
    kinds[kind].hoverDrawList.Clear();
}

// Leaves the saved sets and the display alone.
void UVClusterSelectionData::ResetSelection(ElementKind kind)
{
    ClearPicked(kind);
    kinds[kind].current.mesh.ClearAll();
    kinds[kind].current.uv.ClearAll();
}

void UVClusterSelectionData::Add(ElementKind kind, int element)
{
    SelectionSets& current = kinds[kind].current;
    // Only this UV element is set. At a seam, the mesh edge becomes selected while its other UV
    // edge does not.
    current.uv.Set(element);
    if (const int meshElement = MeshElementOf(kind, element); meshElement >= 0)
        current.mesh.Set(meshElement);
}

void UVClusterSelectionData::Remove(ElementKind kind, int element)
{
    SelectionSets& current = kinds[kind].current;
    // Cleared before the test below, which would otherwise find this very element and keep the
    // mesh edge selected. With both sides of a seam selected, removing the first keeps the mesh
    // edge and removing the second clears it.
    current.uv.Clear(element);
    const int meshElement = MeshElementOf(kind, element);
    const auto isSelected = [&](int side) { return side >= 0 && current.uv[side]; };
    if (kind == ElementKind::Edge && std::ranges::any_of(owner.EdgeMapUVEdges[meshElement], isSelected))
        return;
    if (meshElement >= 0)
        current.mesh.Clear(meshElement);
}

void UVClusterSelectionData::SaveMeshSelection(ElementKind kind)
{
    SelectionSets& saved = kinds[kind].saved;
    // Read first, because the assignment also takes over the size of the mesh's selection.
    const int size = saved.mesh.GetSize();
    saved.mesh = GetMeshSelection(owner.Mesh(), kind);
    saved.mesh.SetSize(size);
    // Face indices are the same in the mesh and the map, so the bits can be copied. For the other
    // kinds the saved UV set stays as it was.
    if (kind == ElementKind::Face)
        saved.uv = saved.mesh;
}

void UVClusterSelectionData::ReadFromMesh(ElementKind kind)
{
    SelectionSets& current = kinds[kind].current;
    current.mesh = GetMeshSelection(owner.Mesh(), kind);
    SetDisplayFromMesh(kind, current.mesh);
    // The display was just filled with every UV element of the selected mesh elements, so it
    // serves as the UV selection too. The copy has to follow that call.
    current.uv = kinds[kind].displaySet;
}

void UVClusterSelectionData::SetUVSelection(ElementKind kind, const BitArray& uvElements)
{
    // Clears `current.uv`, so the argument must not be that same set, or it would be empty before
    // it is read.
    ResetSelection(kind);
    uvElements.ForEachSet([&](int element) { Add(kind, element); });
    SetDisplay(kind, uvElements);
}

BitArray UVClusterSelectionData::MeshToUVElements(ElementKind kind, const BitArray& meshElements) const
{
    // The result has the size of the display set, one bit for each UV element. Repeated visits do
    // no harm, as they set the same bit again.
    BitArray uvElements(kinds[kind].displaySet.GetSize());
    ForEachUVElement(kind, meshElements, [&](int element) { uvElements.Set(element); });
    return uvElements;
}

void UVClusterSelectionData::SetDisplay(ElementKind kind, const BitArray& uvElements)
{
    // The argument must not be the display set itself, which is emptied here.
    ClearDisplay(kind);
    const int uvElementCount = kinds[kind].displaySet.GetSize();
    uvElements.ForEachSet([&](int element) {
        if (element < uvElementCount)
            AddToDisplay(kind, element);
    });
}

void UVClusterSelectionData::SetDisplayFromMesh(ElementKind kind, const BitArray& meshElements)
{
    ClearDisplay(kind);
    ForEachUVElement(kind, meshElements, [&](int element) { AddToDisplay(kind, element); });
}

// The three are cleared together because the set decides whether an element still has to be added
// to the lists. A bit left behind would keep its element from being drawn again.
void UVClusterSelectionData::ClearDisplay(ElementKind kind)
{
    kinds[kind].displaySet.ClearAll();
    kinds[kind].displayList.Clear();
    kinds[kind].displayDrawList.Clear();
}

void UVClusterSelectionData::AddToDisplay(ElementKind kind, int element)
{
    ElementSelection& selection = kinds[kind];
    // The conversion from mesh elements can visit a UV element twice; without this test it would
    // enter both lists twice.
    if (selection.displaySet[element])
        return;
    selection.displaySet.Set(element);
    selection.displayList.Append(element);
    AppendDrawIndices(kind, element, selection.displayDrawList);
}

// The indices follow one another without separators, one for a vertex and two for an edge, so a
// draw list can only be read knowing its kind.
void UVClusterSelectionData::AppendDrawIndices(ElementKind kind, int element, Buffer& drawList) const
{
    switch (kind) {
    case ElementKind::Vertex:
        // The other two kinds are checked by the tables that they read.
        MaxSDK::CheckIndex(element, owner.uvVertexCount);
        drawList.Append(element);
        break;
    case ElementKind::Edge:
        drawList.Append(owner.uvEdges[element].uvA);
        drawList.Append(owner.uvEdges[element].uvB);
        break;
    case ElementKind::Face: drawList.Append(owner.TrianglesOf(element)); break;
    }
}

void UVClusterSelectionData::PickShellFaces(int face)
{
    const auto shell =
        std::ranges::find_if(owner.shells, [face](const auto& s) { return s->faces.contains(face); });
    // A face that is in no shell leaves the earlier pick in place.
    if (shell == owner.shells.end())
        return;
    kinds[ElementKind::Face].picked.Clear();
    // Replaces the picked faces only; the current selection and the display do not change.
    kinds[ElementKind::Face].picked.AppendUnique((*shell)->faces);
}
