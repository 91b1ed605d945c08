#pragma once

#include "sdk/mesh/MNMesh.h"
#include "sdk/scene/Interface.h"

#include <array>
#include <optional>

/// What can be selected.
enum class ElementKind
{
    Vertex,
    Edge,
    Face,
};

constexpr std::array allElementKinds = {ElementKind::Vertex, ElementKind::Edge, ElementKind::Face};

/// One value for each kind of element.
template <class T>
struct PerKind
{
    std::array<T, allElementKinds.size()> values{};

    constexpr T& operator[](ElementKind kind) { return values[static_cast<int>(kind)]; }
    constexpr const T& operator[](ElementKind kind) const { return values[static_cast<int>(kind)]; }
};

/// The kind of element that is being selected; none at object level.
using SelectionMode = std::optional<ElementKind>;

SelectionMode SelectionModeAt(SubObjectLevel level);

BitArray GetMeshSelection(const MNMesh& mesh, ElementKind kind);
/// Selects exactly `selection`, also where it is shorter than the mesh. Notifies nobody.
void SetMeshSelection(MNMesh& mesh, ElementKind kind, BitArray selection);

/// The set of the mesh's edges whose index passes `test`.
template <class Test>
BitArray EdgesWhere(const MNMesh& mesh, const Test& test)
{
    BitArray edges(mesh.ENum());
    for (int edge = 0; edge < mesh.ENum(); ++edge)
        edges.Set(edge, test(edge));
    return edges;
}
