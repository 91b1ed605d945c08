#pragma once

#include "support/MeshBuilders.h"

#include "sdk/scene/Hold.h"
#include "sdk/scene/NodeEvents.h"
#include "sdk/scene/Scene.h"

#include <gmock/gmock.h>

/// Adds an Editable Poly node to the scene and to the selection.
INode& AddPoly(const MeshRecipe& recipe, const std::string& name = "Mesh");
/// Adds a node of any kind to the scene and to the selection.
INode& AddSelectedNode(std::unique_ptr<Object> object, const std::string& name);

/// The mesh and channel 1 of an Editable Poly node.
MNMesh& MeshOf(INode& node);
MNMap& MapOf(INode& node);

/// The first edge between two vertices; fails the test when there is none.
int EdgeBetween(const MNMesh& mesh, int a, int b);
std::vector<int> EdgesBetween(const MNMesh& mesh, const std::vector<std::pair<int, int>>& pairs);
BitArray BitsOf(int size, const std::vector<int>& indices);
std::vector<int> IndicesOf(const BitArray& bits);

/// Goes to `level` and selects exactly `elements` of that level, as a user of the host would.
void Select(INode& node, SubObjectLevel level, const std::vector<int>& elements);
void SelectAll(INode& node, SubObjectLevel level);
/// The selected elements of the kind that `level` works on.
std::vector<int> Selected(INode& node, SubObjectLevel level);

/// Everything about a mesh that an undo must take back.
struct MeshState
{
    explicit MeshState(INode& node);

    MNMap map;
    std::vector<int> vertices;
    std::vector<int> edges;
    std::vector<int> faces;
    std::vector<std::uint32_t> smoothingGroups;
    /// The counts, then every vertex, edge and face with its flags, and each face's group and material.
    std::vector<Point3> points;
    std::vector<std::int64_t> elements;

    bool operator==(const MeshState&) const = default;
};

/// Counts the redraws of the host's viewports while it lives, then puts back the handler it replaced.
struct RedrawCounter
{
    RedrawCounter() = default;
    ~RedrawCounter() { host::GetScene().SetRedrawHandler(std::move(replaced)); }
    RedrawCounter(const RedrawCounter&) = delete;
    RedrawCounter& operator=(const RedrawCounter&) = delete;

    int redraws = 0;

private:
    std::function<void()> replaced = host::GetScene().SetRedrawHandler([this] { ++redraws; });
};

/// Counts the nodes named in the node events of each kind that it hears, and the host's redraws.
struct HostListener : INodeEventCallback, RedrawCounter
{
    ~HostListener() override { GetISceneEventManager()->UnRegisterCallback(key); }

    void TopologyChanged(const NodeKeyTab& nodes) override { reshaped += nodes.size(); }
    void MappingChanged(const NodeKeyTab& nodes) override { mapped += nodes.size(); }
    void SubobjectSelectionChanged(const NodeKeyTab& nodes) override { selected += nodes.size(); }

    const ISceneEventManager::CallbackKey key = GetISceneEventManager()->RegisterCallback(this);
    std::size_t reshaped = 0;
    std::size_t mapped = 0;
    std::size_t selected = 0;
};

/// Let a failed comparison show both sides.
void PrintTo(const MNMap& map, std::ostream* out);
void PrintTo(const MeshState& state, std::ostream* out);

/// Starts and ends with an empty scene, and collects the listener's text. Needs no display.
class SceneTest : public testing::Test
{
protected:
    SceneTest();
    ~SceneTest() override;

    host::Scene& scene = host::GetScene();
    std::string listener;
};
