#pragma once

#include "model/Buffer.h"
#include "model/UVCluster.h"
#include "view/picking/QTNode.h"

/// Finds the faces, UV edges and UV vertices of one shell by their place in UV space. It is never changed:
/// when the UVs move it is built anew. The shell's owner must be editable, and its stored bounds current.
class QuadTree
{
public:
    explicit QuadTree(const UVCluster& cluster);

    /// Candidates, each once: all the elements within `tolerance` of `uv` along both axes, and perhaps
    /// others. There are none when the shell's box is further away than that.
    Buffer FindNear(ElementKind kind, Point2 uv, float tolerance) const;
    Buffer FindFacesAt(Point2 uv) const { return FindNear(ElementKind::Face, uv, 0); }
    Buffer FindEdgesNear(Point2 uv, float tolerance) const
    {
        return FindNear(ElementKind::Edge, uv, tolerance);
    }
    Buffer FindVerticesNear(Point2 uv, float tolerance) const
    {
        return FindNear(ElementKind::Vertex, uv, tolerance);
    }

    /// The faces with a triangle that holds `uv`.
    Buffer FindFacesContaining(Point2 uv) const;

    /// Appends to the owner's picked list the elements that have a UV vertex strictly inside `box` or that
    /// cross one of its sides, and the faces that hold one of its corners.
    void BoxQuery(ElementKind kind, const UVBox& box) const;
    void BoxQueryFaces(const UVBox& box) const { BoxQuery(ElementKind::Face, box); }
    void BoxQueryEdges(const UVBox& box) const { BoxQuery(ElementKind::Edge, box); }
    void BoxQueryVertices(const UVBox& box) const { BoxQuery(ElementKind::Vertex, box); }

private:
    bool IsSplit() const { return std::size(shell.faces) > static_cast<int>(QTNode::leafCapacity); }

    const UVCluster& shell;
    UVBox bounds;
    PerKind<std::unique_ptr<QTNode>> roots;
};
