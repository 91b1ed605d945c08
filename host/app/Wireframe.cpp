/*
 * Keeps a wireframe picture of the scene and paints it anew when its Look differs from the kept
 * one. Picture gathers the current Look, stores it if it has changed, and calls Paint, which works
 * from the stored one. For each mesh Paint builds a FlatMesh, which projects the vertices once and
 * then draws edges and selection from those points.
 */
#include "app/Wireframe.h"

#include "app/NodeMesh.h"
#include "sdk/scene/Scene.h"

#include <QPainter>

#include <unordered_set>

namespace host {
namespace {

constexpr QColor skyColour(58, 62, 68);
constexpr QColor groundColour(32, 34, 38);
constexpr QColor nodeColour(125, 150, 175);
constexpr QColor selectedNodeColour(225, 230, 235);
constexpr QColor elementColour(255, 70, 60);
// The last number is the opacity, out of 255, so the lines under a filled face show through.
constexpr QColor faceFillColour(255, 70, 60, 70);
constexpr QColor farSideColour(72, 78, 86);

/// Above this many edges the lines are not smoothed and selected faces not filled: both cost too much.
constexpr int mostEdgesInDetail = 40000;

BitArray SelectedElements(const MNMesh& mesh, SubObjectLevel level)
{
    // Stays empty at object level, where no elements are drawn. Borders are kept as selected
    // edges, and the polygon and element levels both as selected faces.
    BitArray elements;
    if (level == SubObjectLevel::Vertex)
        mesh.getVerticesByFlag(elements, MN_SEL);
    else if (level == SubObjectLevel::Edge || level == SubObjectLevel::Border)
        mesh.getEdgesByFlag(elements, MN_SEL);
    else if (level != SubObjectLevel::Object)
        mesh.getFacesByFlag(elements, MN_SEL);
    return elements;
}

/// A mesh as it lies in the picture.
class FlatMesh
{
public:
    // Keeps a reference to the mesh, so use it only while the mesh stays unchanged.
    FlatMesh(const MNMesh& source, const Matrix3& toWorld, const Projection& project) : mesh(source)
    {
        // One point for each vertex, none skipped, so that a mesh's vertex numbers index `points`
        // directly.
        points.reserve(mesh.VNum());
        for (const MNVert& vertex : mesh.v)
            points.push_back(project(vertex.p * toWorld));
        // Needs the points above. A face seen exactly edge-on has area 0 and counts as facing the
        // viewer.
        for (const MNFace& face : mesh.f)
            facesViewer.push_back(TwiceArea(face) <= 0);
    }

    /// The edges that have a face towards the viewer, or the others.
    void DrawEdges(QPainter& painter, bool nearSide, const QColor& colour) const
    {
        DrawEdgesIf(painter, QPen(colour, 0), [&](int index) {
            const MNEdge& edge = mesh.e[index];
            // An open edge has no second face, so IsOpen is asked first, before f2 is used as an
            // index. Open edges thus always count as near.
            return (edge.IsOpen() || facesViewer[edge.f1] || facesViewer[edge.f2]) == nearSide;
        });
    }

    void DrawSelection(QPainter& painter, SubObjectLevel level, const BitArray& selected, bool inDetail) const
    {
        if (level == SubObjectLevel::Vertex) {
            // In the picture's own units, not device pixels.
            const double size = inDetail ? 5 : 2;
            selected.ForEachSet([&](int vertex) {
                const QRectF mark(points[vertex] - QPointF(size, size) / 2, QSizeF(size, size));
                if (mark.intersects(painter.window()))
                    painter.fillRect(mark.toRect(), elementColour);
            });
        } else if (level <= SubObjectLevel::Border) {
            // Vertex has been dealt with, so this range means edges and borders; it relies on
            // those levels coming before the face levels in the enum.
            DrawEdgesIf(painter, QPen(elementColour, inDetail ? 2 : 0),
                        [&](int edge) { return selected[edge]; });
        } else {
            // Filled first, so that the outlines lie on top.
            if (inDetail)
                FillFaces(painter, selected);
            DrawEdgesIf(painter, QPen(elementColour, 0), [&](int index) {
                const MNEdge& edge = mesh.e[index];
                // An edge belongs to the outline when either of its faces is selected. For an open
                // edge only f1 may be looked up.
                return selected[edge.f1] || (!edge.IsOpen() && selected[edge.f2]);
            });
        }
    }

private:
    /// Negative for a face that is counter-clockwise to the eye, since the picture's y runs down.
    double TwiceArea(const MNFace& face) const
    {
        // Sums the cross products of neighbouring corners. The square (0,0), (0,1), (1,1), (1,0)
        // gives 0 - 1 - 1 + 0 = -2: twice its area, and negative because it runs counter-clockwise
        // on screen.
        double sum = 0;
        for (int corner = 0; corner < face.Degree(); ++corner) {
            const QPointF a = points[face.vtx[corner]];
            // The remainder leads from the last corner back to the first, which closes the
            // outline.
            const QPointF b = points[face.vtx[(corner + 1) % face.Degree()]];
            sum += a.x() * b.y() - a.y() * b.x();
        }
        return sum;
    }

    void DrawEdgesIf(QPainter& painter, const QPen& pen, const auto& isWanted) const
    {
        // Gathered into one drawLines call. Dead edges keep their place in the mesh, so they are
        // passed over here, before `isWanted` looks at their faces.
        QVector<QLineF> lines;
        for (int edge = 0; edge < mesh.ENum(); ++edge)
            if (!mesh.e[edge].GetFlag(MN_DEAD) && isWanted(edge))
                lines.push_back({points[mesh.e[edge].v1], points[mesh.e[edge].v2]});
        painter.setPen(pen);
        painter.drawLines(lines);
    }

    void FillFaces(QPainter& painter, const BitArray& faces) const
    {
        // Without a pen the fill has no border of its own; DrawSelection draws the edges
        // afterwards.
        painter.setPen(Qt::NoPen);
        painter.setBrush(faceFillColour);
        QPolygonF polygon;
        faces.ForEachSet([&](int face) {
            polygon.clear();
            for (const int vertex : mesh.f[face].vtx)
                polygon.push_back(points[vertex]);
            painter.drawPolygon(polygon);
        });
    }

    const MNMesh& mesh;
    std::vector<QPointF> points;
    std::vector<bool> facesViewer;
};

} // namespace

const QImage& Wireframe::Picture(const OrbitCamera& camera, double pixelRatio)
{
    // The new look has to be stored before Paint, which reads size, level and nodes from it.
    if (Look current = CurrentLook(camera, pixelRatio); current != look) {
        look = std::move(current);
        Paint();
    }
    return picture;
}

Wireframe::Look Wireframe::CurrentLook(const OrbitCamera& camera, double pixelRatio)
{
    const INodeTab selection = GetScene().GetSelectedNodes();
    // A set, so that the loop below need not search the whole selection for each node.
    const std::unordered_set<const INode*> selectedNodes(selection.begin(), selection.end());
    Look current{camera, pixelRatio, GetScene().GetSubObjectLevel(), {}};
    for (const auto& node : GetScene().Nodes()) {
        // Nodes without a mesh are left out, which is why Paint can use the result of MeshOfNode
        // without a test.
        if (const MNMesh* mesh = MeshOfNode(*node)) {
            const bool selected = selectedNodes.contains(node.get());
            // Element marks are read for selected nodes alone. Other nodes get an empty array, so
            // marks left in their meshes are neither compared nor drawn.
            current.nodes.push_back({node->GetHandle(), mesh->VNum(), mesh->ENum(), mesh->FNum(), selected,
                                     selected ? SelectedElements(*mesh, current.level) : BitArray()});
        }
    }
    return current;
}

void Wireframe::Paint()
{
    // The image is sized in device pixels: 400 by 300 at a ratio of 2 makes 800 by 600. With the
    // ratio set on the image, the painter still works in 400 by 300.
    picture = QImage((look.camera.size * look.pixelRatio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(look.pixelRatio);
    QPainter painter(&picture);
    QLinearGradient backdrop(0, 0, 0, look.camera.size.height());
    backdrop.setStops({{0, skyColour}, {1, groundColour}});
    painter.fillRect(QRectF({}, look.camera.size), backdrop);

    const Projection project(look.camera);
    std::vector<FlatMesh> meshes;
    std::int64_t edges = 0;
    for (const NodeLook& nodeLook : look.nodes) {
        // The handles come from the nodes that CurrentLook has just walked through, so they are
        // looked up without a null test. Nothing that could delete a node may come between the
        // two.
        const auto& node = static_cast<const INode&>(*Animatable::GetAnimByHandle(nodeLook.handle));
        meshes.emplace_back(*MeshOfNode(node), node.GetObjectTM(GetScene().GetTime()), project);
        edges += nodeLook.edges;
    }

    // Decided on the total for the scene, so all meshes are drawn in the same style; exactly 40000
    // edges still count as detailed.
    const bool inDetail = edges <= mostEdgesInDetail;
    painter.setRenderHint(QPainter::Antialiasing, inDetail);
    // A separate pass over all meshes: otherwise the far edges of a later mesh would be drawn over
    // the near edges of an earlier one.
    for (const FlatMesh& mesh : meshes)
        mesh.DrawEdges(painter, false, farSideColour);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        // `meshes` was filled in the order of `look.nodes`, so one index serves both.
        const NodeLook& node = look.nodes[i];
        meshes[i].DrawEdges(painter, true, node.selected ? selectedNodeColour : nodeColour);
        if (node.elements.NumberSet() > 0)
            meshes[i].DrawSelection(painter, look.level, node.elements, inDetail);
    }
}

} // namespace host
