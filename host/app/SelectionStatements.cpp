/*
 * Carries out `select` and `print` for nodes, mesh elements and the undo history. One of three
 * ElementKind constants passes through the parsing and the work, and tells which mesh functions to
 * call. SelectElements parses the whole line, then prepares marks for each selected node, and only
 * then writes them to the meshes, so an error in a late item or node finds nothing changed.
 */
#include "app/SelectionStatements.h"

#include "app/NodeMesh.h"
#include "app/Text.h"
#include "sdk/core/Listener.h"
#include "sdk/scene/Hold.h"
#include "sdk/scene/Scene.h"

#include <set>

namespace host {
namespace {

/// Vertices, edges or faces.
struct ElementKind
{
    std::string_view singular;
    // Fills the array with the elements that carry the given flags.
    void (MNMesh::*get)(BitArray&, unsigned) const;
    void (MNMesh::*select)(const BitArray&);
};

// The functions below tell edges apart by comparing addresses with `&edges`, so hand these
// constants on by pointer or reference; a copy of `edges` would be treated as another kind.
constexpr ElementKind vertices{"vertex", &MNMesh::getVerticesByFlag, &MNMesh::VertexSelect};
constexpr ElementKind edges{"edge", &MNMesh::getEdgesByFlag, &MNMesh::EdgeSelect};
constexpr ElementKind faces{"face", &MNMesh::getFacesByFlag, &MNMesh::FaceSelect};

/// How a script names an element: by its index twice, or an edge by its two vertices, the lower first.
using Item = std::pair<int, int>;

const ElementKind& TakeKind(Statement& statement, std::string_view otherChoice)
{
    return *statement.TakeChoice<const ElementKind*>(
        {{"vertices", &vertices}, {"edges", &edges}, {"faces", &faces}},
        "vertices, edges, faces or " + std::string(otherChoice));
}

Item TakeItem(Statement& statement, const ElementKind& kind)
{
    const std::string wanted = &kind == &edges ? "an edge such as 0-1" : "an index";
    const std::string_view word = statement.Take("all, none or " + wanted);
    // Only edges are split at a dash. For vertices and faces "-1" is read whole as a number and
    // turned down later by Mark; as an edge it has nothing before its dash and is refused here.
    const std::size_t dash = &kind == &edges ? word.find('-') : word.npos;
    const auto first = ToInteger<int>(word.substr(0, dash));
    const auto second = dash == word.npos ? first : ToInteger<int>(word.substr(dash + 1));
    if (!first || !second || (&kind == &edges && dash == word.npos))
        throw Error(Quoted(word) + " is not " + wanted);
    // Puts the lower vertex first, as ItemOf does, so "3-1" and "1-3" both become (1, 3) and
    // compare equal.
    return std::minmax(*first, *second);
}

Item ItemOf(const MNMesh& mesh, const ElementKind& kind, int index)
{
    return &kind == &edges ? Item(std::minmax(mesh.e[index].v1, mesh.e[index].v2)) : Item(index, index);
}

std::string ItemText(Item item, const ElementKind& kind)
{
    return std::to_string(item.first) + (&kind == &edges ? '-' + std::to_string(item.second) : "");
}

/// Returns whether there is such an element. Where several edges join the same vertices, all are marked.
bool Mark(const MNMesh& mesh, const ElementKind& kind, Item item, BitArray& marks)
{
    // An edge item holds vertex numbers, so its limit is the vertex count, not the size of
    // `marks`. With the lower number first, these two tests cover both.
    if (item.first < 0 || item.second >= (&kind == &edges ? mesh.VNum() : marks.GetSize()))
        return false;
    if (&kind != &edges) {
        marks.Set(item.first);
        return true;
    }
    bool found = false;
    // An edge is listed at both its vertices, so looking round the lower one is enough. There is
    // no early exit, because parallel edges must be marked too.
    for (const int edge : mesh.vedg[item.first]) {
        if (ItemOf(mesh, kind, edge) == item) {
            marks.Set(edge);
            found = true;
        }
    }
    return found;
}

BitArray SelectionOf(const MNMesh& mesh, const ElementKind& kind)
{
    BitArray selection;
    (mesh.*kind.get)(selection, MN_SEL);
    return selection;
}

void SelectElements(const ElementKind& kind, Statement& rest)
{
    std::vector<Item> items;
    const bool all = rest.Accept("all");
    if (!all && !rest.Accept("none")) {
        // Asks for an item before testing for the end, so a bare `select edges` is refused rather
        // than taken as none.
        do
            items.push_back(TakeItem(rest, kind));
        while (!rest.AtEnd());
    }
    rest.ExpectEnd();

    // Marks are gathered for all selected nodes before the first mesh is written; throwing from
    // this loop leaves the old selections in place.
    std::vector<std::pair<INode*, BitArray>> selections;
    for (INode* node : GetScene().GetSelectedNodes()) {
        const MNMesh* mesh = MeshOfNode(*node);
        if (!mesh)
            continue;
        // The bits are overwritten on the next line; what counts is the array's size, which SetAll
        // and the range check in Mark rely on.
        BitArray marks = SelectionOf(*mesh, kind);
        all ? marks.SetAll() : marks.ClearAll();
        for (const Item& item : items)
            if (!Mark(*mesh, kind, item, marks))
                throw Error(Quoted(node->GetName()) + " has no " + std::string(kind.singular) + ' ' +
                            ItemText(item, kind));
        selections.emplace_back(node, std::move(marks));
    }

    // Nothing is looked up by the user's words from here on. Dependents are told after the mesh
    // has its new marks.
    for (const auto& [node, marks] : selections) {
        (MeshOfNode(*node)->*kind.select)(marks);
        node->GetObjectRef()->NotifyDependents(PART_SELECT);
    }
    GetScene().ForceCompleteRedraw();
}

/// A name stands for every node that has it.
void AddNodesNamed(const std::string& name, INodeTab& chosen)
{
    // Comparing sizes shows whether this name matched, even when earlier names have already filled
    // `chosen`.
    const int before = chosen.size();
    for (const auto& node : GetScene().Nodes())
        if (node->GetName() == name)
            chosen.push_back(node.get());
    if (chosen.size() == before)
        throw Error("there is no node " + Quoted(name));
}

void SelectNodes(Statement& rest)
{
    // Collected in full first: an unknown name throws before the scene's selection is replaced.
    INodeTab chosen;
    if (rest.Accept("all")) {
        for (const auto& node : GetScene().Nodes())
            chosen.push_back(node.get());
    } else if (!rest.Accept("none")) {
        do
            AddNodesNamed(rest.TakeString("all, none or a name"), chosen);
        while (!rest.AtEnd());
    }
    rest.ExpectEnd();
    GetScene().SelectNodes(chosen);
}

void PrintElements(const ElementKind& kind)
{
    for (const INode* node : GetScene().GetSelectedNodes()) {
        // The set sorts the items and merges edges that join the same two vertices, so 0-1 is
        // printed once. A node without a mesh still gets a line with its name.
        std::set<Item> items;
        if (const MNMesh* mesh = MeshOfNode(*node))
            SelectionOf(*mesh, kind).ForEachSet([&](int index) { items.insert(ItemOf(*mesh, kind, index)); });
        std::string text;
        for (const Item& item : items)
            text += ' ' + ItemText(item, kind);
        ListenerPrintf("%s:%s\n", node->GetName().c_str(), text.c_str());
    }
}

} // namespace

void RunSelect(Statement& rest)
{
    // TakeKind runs before SelectElements, which therefore finds the items next in `rest`.
    rest.Accept("nodes") ? SelectNodes(rest) : SelectElements(TakeKind(rest, "nodes"), rest);
}

void RunPrint(Statement& rest)
{
    // Null stands for `history`.
    const ElementKind* kind = rest.Accept("history") ? nullptr : &TakeKind(rest, "history");
    rest.ExpectEnd();
    if (kind)
        return PrintElements(*kind);
    for (const std::string& name : theHold.UndoNames())
        ListenerPrintf("%s\n", name.c_str());
}

} // namespace host
