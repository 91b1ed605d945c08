/*
 * Answers queries on the elements of one shell in UV space: what lies near a point, which faces
 * hold it, and what a box touches. The constructor builds one root for each kind of element. A
 * query first compares its region with the shell's box, then takes candidates from a root, or from
 * the shell's own lists when a point query meets a small shell. Point queries return a new buffer,
 * while box queries test each candidate exactly and append to the selection's picked list.
 */
#include "view/picking/QuadTree.h"

#include "model/UVClusterData.h"
#include "model/UVClusterSelectionData.h"
#include "view/picking/Geometry2D.h"

#include <tbb/parallel_for_each.h>

namespace {

constexpr PerKind<Tab<int> UVCluster::*> elementsOf{
    {&UVCluster::uvVertices, &UVCluster::uvEdges, &UVCluster::faces}};

/// Returns `use(uvVertices)` for the corners of a face, the ends of a UV edge, or a UV vertex alone.
auto WithCorners(const UVClusterData& data, ElementKind kind, int element, const auto& use)
{
    using Corners = std::span<const int>;
    if (kind == ElementKind::Face)
        return use(Corners(data.map->f[element].tv));
    // The array is a temporary that lives until `use` returns, so `use` must neither keep the span
    // nor return it.
    if (kind == ElementKind::Edge)
        return use(Corners(std::array<int, 2>{data.uvEdges[element].uvA, data.uvEdges[element].uvB}));
    return use(Corners(&element, 1));
}

UVBox BoxOf(const UVClusterData& data, std::span<const int> uvVertices)
{
    UVBox box;
    for (const int uvVertex : uvVertices)
        box.Add(data.UV(uvVertex));
    return box;
}

// The corners go round the box, so that each with the next, and the last with the first, makes a
// side. A box from (0, 0) to (2, 1) gives (0, 0), (0, 1), (2, 1), (2, 0).
std::array<Point2, 4> CornersOf(const UVBox& box)
{
    return {box.min, {box.min.x, box.max.y}, box.max, {box.max.x, box.min.y}};
}

bool FaceContains(const UVClusterData& data, int face, Point2 uv)
{
    const std::span<const int> triangles = data.TrianglesOf(face);
    // Each three entries are the UV vertices of one triangle.
    for (std::size_t i = 0; i < triangles.size(); i += 3)
        if (IsInsideTriangle(uv, data.UV(triangles[i]), data.UV(triangles[i + 1]), data.UV(triangles[i + 2])))
            return true;
    return false;
}

bool OutlineCrosses(const UVClusterData& data, std::span<const int> outline, const UVBox& box)
{
    const std::array<Point2, 4> corners = CornersOf(box);
    for (std::size_t i = 0; i < outline.size(); ++i)
        for (std::size_t side = 0; side < corners.size(); ++side)
            if (SegmentsCross(data.UV(outline[i]), data.UV(outline[(i + 1) % outline.size()]), corners[side],
                              corners[(side + 1) % corners.size()]))
                return true;
    return false;
}

// An edge from (0, 0.5) to (1, 0.5) has no end inside a box from (0.4, 0.4) to (0.6, 0.6), but
// crosses its sides. A face over the whole unit square does not even cross them, and is found
// because it holds the box's corners.
bool MeetsBox(const UVClusterData& data, ElementKind kind, int element, const UVBox& box)
{
    return WithCorners(data, kind, element, [&](std::span<const int> corners) {
        if (std::ranges::any_of(corners, [&](int corner) { return IsStrictlyInside(data.UV(corner), box); }))
            return true;
        if (!Overlap(BoxOf(data, corners), box))
            return false;
        // `element` is a face index only when the kind is Face, so the kind must be tested before
        // this is called.
        const auto holds = [&](Point2 uv) { return FaceContains(data, element, uv); };
        return OutlineCrosses(data, corners, box) ||
               (kind == ElementKind::Face && std::ranges::any_of(CornersOf(box), holds));
    });
}

/// A set of elements, kept from query to query on each thread, so that a query costs what it finds and not
/// the size of the mesh.
UBuffer& ReusedSetFor(int elementCount)
{
    // Every tree and kind on a thread shares this set, so a caller must clear it when done, and
    // must not start another query that uses it in the meantime.
    thread_local UBuffer set;
    if (set.Capacity() < elementCount)
        set = UBuffer(elementCount);
    return set;
}

} // namespace

// The tree refers to the shell, which must outlive it, but keeps its own copy of the box.
QuadTree::QuadTree(const UVCluster& cluster) : shell(cluster), bounds(cluster.bounds)
{
    const UVClusterData& data = *shell.owner;
    // The number of faces decides for all kinds: 5000 faces give three single leaves, 5001 give
    // three split trees.
    if (!IsSplit()) {
        for (const ElementKind kind : allElementKinds)
            roots[kind] = QTNode::Leaf({(shell.*elementsOf[kind]).begin(), (shell.*elementsOf[kind]).end()});
        return;
    }
    // Each kind writes only its own root, so the threads need no lock.
    tbb::parallel_for_each(allElementKinds, [&](ElementKind kind) {
        roots[kind] = QTNode::Split(shell.*elementsOf[kind], bounds, [&](int element) {
            return WithCorners(data, kind, element,
                               [&](std::span<const int> corners) { return BoxOf(data, corners); });
        });
    });
}

Buffer QuadTree::FindNear(ElementKind kind, Point2 uv, float tolerance) const
{
    const UVBox region{uv - Point2(tolerance, tolerance), uv + Point2(tolerance, tolerance)};
    Buffer found;
    if (!Overlap(region, bounds))
        return found;
    if (!IsSplit()) {
        found.Append(shell.*elementsOf[kind]);
        return found;
    }
    UBuffer& seen = ReusedSetFor((*shell.owner->selection)[kind].displaySet.GetSize());
    roots[kind]->VisitLists(region, [&](std::span<const int> elements) { seen.AppendUnique(elements); });
    found.Append(std::span(seen.begin(), seen.end()));
    // The set must be empty for the next query on this thread, and may be cleared only after the
    // copy above.
    seen.Clear();
    return found;
}

Buffer QuadTree::FindFacesContaining(Point2 uv) const
{
    Buffer found;
    for (const int face : FindFacesAt(uv))
        if (FaceContains(*shell.owner, face, uv))
            found.Append(face);
    return found;
}

void QuadTree::BoxQuery(ElementKind kind, const UVBox& box) const
{
    if (!Overlap(box, bounds))
        return;
    const UVClusterData& data = *shell.owner;
    UBuffer& picked = (*data.selection)[kind].picked;
    // With the whole shell inside the box, no element needs a test of its own.
    if (IsStrictlyInside(bounds.min, box) && IsStrictlyInside(bounds.max, box)) {
        picked.AppendUnique(shell.*elementsOf[kind]);
        return;
    }
    roots[kind]->VisitLists(box, [&](std::span<const int> elements) {
        // The lists may repeat an element, and earlier queries may have picked it; the lookup
        // comes first to spare it the geometry tests.
        for (const int element : elements)
            if (!picked.Contains(element) && MeetsBox(data, kind, element, box))
                picked.AppendUnique(element);
    });
}

void UVCluster::RebuildQuadTree()
{
    quadTree = MakeOpaque<QuadTree>(*this);
}

void UVClusterData::RebuildQuadTrees()
{
    if (editable)
        for (const auto& shell : shells)
            shell->RebuildQuadTree();
}
