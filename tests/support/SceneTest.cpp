/*
 * Puts meshes into the host's scene as selected nodes, sets and reads their sub-object selection,
 * and snapshots a mesh into lists that compare and print. Selections pass between index lists, as
 * tests write them, and bit arrays, as the mesh takes them. Changes to the scene finish by
 * delivering its events, so that a test goes on only after listeners have heard.
 */
#include "support/SceneTest.h"

#include "sdk/core/Listener.h"
#include "sdk/scene/EditablePoly.h"

namespace {

// Leans on the order of the levels: past Vertex, those up to Border read edge flags and those
// after it read face flags. `Select` takes the element count from the size of the result.
BitArray SelectionAt(const MNMesh& mesh, SubObjectLevel level)
{
    BitArray bits;
    if (level == SubObjectLevel::Vertex)
        mesh.getVerticesByFlag(bits, MN_SEL);
    else if (level <= SubObjectLevel::Border)
        mesh.getEdgesByFlag(bits, MN_SEL);
    else
        mesh.getFacesByFlag(bits, MN_SEL);
    return bits;
}

void SelectBits(INode& node, SubObjectLevel level, const BitArray& bits)
{
    MNMesh& mesh = MeshOf(node);
    host::GetScene().SetSubObjectLevel(level);
    if (level == SubObjectLevel::Vertex)
        mesh.VertexSelect(bits);
    else if (level <= SubObjectLevel::Border)
        mesh.EdgeSelect(bits);
    else
        mesh.FaceSelect(bits);
    // Comes after the flags are written, so that whoever reacts to it reads the new selection.
    node.GetObjectRef()->NotifyDependents(PART_SELECT);
    host::GetScene().DeliverEvents();
}

} // namespace

INode& AddPoly(const MeshRecipe& recipe, const std::string& name)
{
    return AddSelectedNode(std::make_unique<EditablePoly>(recipe.Build()), name);
}

INode& AddSelectedNode(std::unique_ptr<Object> object, const std::string& name)
{
    host::Scene& scene = host::GetScene();
    INode& node = scene.AddNode(std::make_shared<INode>(name, std::move(object)));
    // Extends the present selection, so that nodes added in turn all end up selected.
    INodeTab selection = scene.GetSelectedNodes();
    selection.push_back(&node);
    scene.SelectNodes(selection);
    scene.DeliverEvents();
    return node;
}

// The node's own mesh, not a copy; throws `std::bad_cast` if its object is no `PolyObject`.
MNMesh& MeshOf(INode& node)
{
    return dynamic_cast<PolyObject&>(*node.GetObjectRef()).GetMesh();
}

MNMap& MapOf(INode& node)
{
    return *MeshOf(node).M(1);
}

int EdgeBetween(const MNMesh& mesh, int a, int b)
{
    for (const int edge : mesh.vedg[a])
        if (mesh.e[edge].OtherVert(a) == b)
            return edge;
    throw std::invalid_argument("no edge " + std::to_string(a) + "-" + std::to_string(b));
}

std::vector<int> EdgesBetween(const MNMesh& mesh, const std::vector<std::pair<int, int>>& pairs)
{
    std::vector<int> edges;
    for (const auto& [a, b] : pairs)
        edges.push_back(EdgeBetween(mesh, a, b));
    return edges;
}

// Indices must lie below `size`; order and repeats don't matter: size 5 with {3, 1, 3} sets bits 1
// and 3.
BitArray BitsOf(int size, const std::vector<int>& indices)
{
    BitArray bits(size);
    for (const int index : indices)
        bits.Set(index);
    return bits;
}

std::vector<int> IndicesOf(const BitArray& bits)
{
    std::vector<int> indices;
    bits.ForEachSet([&](int index) { indices.push_back(index); });
    return indices;
}

void Select(INode& node, SubObjectLevel level, const std::vector<int>& elements)
{
    SelectBits(node, level, BitsOf(SelectionAt(MeshOf(node), level).GetSize(), elements));
}

void SelectAll(INode& node, SubObjectLevel level)
{
    BitArray bits = SelectionAt(MeshOf(node), level);
    bits.SetAll();
    SelectBits(node, level, bits);
}

std::vector<int> Selected(INode& node, SubObjectLevel level)
{
    return IndicesOf(SelectionAt(MeshOf(node), level));
}

MeshState::MeshState(INode& node)
    : map(MapOf(node)),
      vertices(Selected(node, SubObjectLevel::Vertex)),
      edges(Selected(node, SubObjectLevel::Edge)),
      faces(Selected(node, SubObjectLevel::Polygon))
{
    const MNMesh& mesh = MeshOf(node);
    // The counts come first, and each face's degree precedes its corners and edges, so that the
    // flat list shows where each part ends. A lone quad gives 3 counts, 4 vertex flags, 4 edges of
    // 5 numbers and 4 + 4 + 4 for its face: 39.
    elements = {mesh.VNum(), mesh.ENum(), mesh.FNum()};
    for (const MNVert& vertex : mesh.v) {
        points.push_back(vertex.p);
        elements.push_back(vertex.Flags());
    }
    for (const MNEdge& edge : mesh.e)
        elements.insert(elements.end(), {edge.v1, edge.v2, edge.f1, edge.f2, edge.Flags()});
    for (const MNFace& face : mesh.f) {
        smoothingGroups.push_back(face.smGroup);
        elements.insert(elements.end(), {face.Degree(), face.smGroup, face.material, face.Flags()});
        elements.insert(elements.end(), face.vtx.begin(), face.vtx.end());
        elements.insert(elements.end(), face.edg.begin(), face.edg.end());
    }
}

void PrintTo(const MNMap& map, std::ostream* out)
{
    *out << "vertices";
    for (const UVVert& vertex : map.v)
        *out << " (" << vertex.x << ' ' << vertex.y << ' ' << vertex.z << ')';
    *out << ", faces";
    for (const MNMapFace& face : map.f)
        *out << ' ' << testing::PrintToString(std::vector<int>(face.tv.begin(), face.tv.end()));
}

void PrintTo(const MeshState& state, std::ostream* out)
{
    *out << "map ";
    PrintTo(state.map, out);
    *out << "; selected vertices " << testing::PrintToString(state.vertices) << ", edges "
         << testing::PrintToString(state.edges) << ", faces " << testing::PrintToString(state.faces)
         << "; smoothing " << testing::PrintToString(state.smoothingGroups) << "; mesh "
         << testing::PrintToString(state.elements);
}

SceneTest::SceneTest()
{
    host::SetListenerSink([this](std::string_view text) { listener += text; });
}

SceneTest::~SceneTest()
{
    // Leaves no nodes to the next test; text written meanwhile still reaches `listener`, which
    // outlives this body.
    scene.Replace({}, NOTIFY_SYSTEM_POST_RESET);
    scene.DeliverEvents();
    // The sink holds `this`, so it must go before the object does.
    host::SetListenerSink(nullptr);
}
