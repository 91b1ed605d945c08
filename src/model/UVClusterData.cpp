/*
 * Builds the UV data of a node's map channel and decides which nodes get any. The factory makes
 * sure that there is a polygon object with the channel, which the constructor then uses without a
 * test. The constructor rejects a broken map, fills the tables on worker threads while it finds
 * the shells itself, and then derives the edge lists and the selection state from them. A rejected
 * map leaves `built` false, which the list builder reports.
 */
#include "model/UVClusterData.h"

#include "model/PolyAccess.h"
#include "model/ShellFinder.h"
#include "model/UVClusterSelectionData.h"

#include "sdk/core/Listener.h"

#include <future>

namespace {

bool IsValidMap(const MNMesh& mesh, const MNMap& map)
{
    const auto exists = [&](int uvVertex) { return uvVertex >= 0 && uvVertex < map.VNum(); };
    // The mesh and the map may differ in face count, so only faces that both have are checked.
    // With 4 map vertices, the indices 0 to 3 pass.
    for (int face = 0; face < std::min(mesh.FNum(), map.FNum()); ++face)
        if (!mesh.f[face].GetFlag(MN_DEAD) && !std::ranges::all_of(map.f[face].tv, exists))
            return false;
    return map.FNum() > 0 && map.VNum() > 0;
}

bool IsUsableNode(const INode& node)
{
    // A node without an object fails both casts, as a cast of null gives null. An object with a
    // modifier stack passes without a conversion test.
    const Object* object = node.GetObjectRef();
    return dynamic_cast<const IDerivedObject*>(object) ||
           (dynamic_cast<const GeomObject*>(object) && object->CanConvertToType(polyObjectClassID));
}

} // namespace

UVClusterData::UVClusterData(INode* sceneNode, int channel) : node(sceneNode), mapChannel(channel)
{
    bool isBase = false;
    polyObject = GetPolyObject(node, isBase);
    map = Mesh().M(mapChannel);
    if (!IsValidMap(Mesh(), *map))
        return;

    const MappedMesh source(Mesh(), mapChannel);
    mapConsistent = source.inconsistentFace < 0;
    // An inconsistent map is still built, but cannot be edited.
    editable = isBase && mapConsistent;
    if (const int face = source.inconsistentFace; !mapConsistent)
        ListenerPrintf("f: %i -> %i | %i\n", face, source.MapDegree(face), Mesh().f[face].Degree());

    faceCount = Mesh().FNum();
    edgeCount = Mesh().ENum();
    vertexCount = Mesh().VNum();
    uvVertexCount = map->VNum();
    // A drag step that comes before the first `SnapshotUVs` then reads zeros, not beyond the snapshot.
    uvSnapshot = Tab<Point2>(uvVertexCount);
    BuildTablesAndShells(source);
    if (editable)
        ListShellUVEdges();
    // Must come after the tables, `editable` and the element counts, because the selection sizes
    // its sets from them.
    selection = std::make_unique<UVClusterSelectionData>(*this);
    built = true;
}

// Defined here because the header only declares `UVClusterSelectionData`, and its `unique_ptr`
// needs the full type to delete it.
UVClusterData::~UVClusterData() = default;

void UVClusterData::BuildTablesAndShells(const MappedMesh& source)
{
    // A future of this kind joins its thread when it is destroyed, so an exception leaves none running.
    const auto start = [&](auto build) { return std::async(std::launch::async, build, std::cref(source)); };
    // The four builders share `source` by reference while this thread reads it too, so none may
    // change it.
    auto triangulation = start(BuildTriangulation);
    auto vertexMaps = start(BuildVertexMaps);
    auto edgeMaps = start(BuildEdgeMaps);
    auto faceMaps = start(BuildUvVertMapFaces);

    // The tables of `*this` are still empty here, as they are assigned only below, so the shell
    // search must not use them.
    shells = FindShells(*this, source);

    // Each cast picks one base class, so that the assignment replaces that part alone. `get` waits
    // for the builder and rethrows what it threw.
    static_cast<TriangulationTables&>(*this) = triangulation.get();
    static_cast<VertexTables&>(*this) = vertexMaps.get();
    static_cast<EdgeTables&>(*this) = edgeMaps.get();
    static_cast<FaceTables&>(*this) = faceMaps.get();
}

void UVClusterData::ListShellUVEdges()
{
    UBuffer listed(uvEdges.size());
    Buffer boundary;
    for (const auto& shell : shells) {
        listed.Clear();
        boundary.Clear();
        for (const int face : shell->faces)
            listed.AppendUnique(FaceMapUVEdges[face]);
        // An edge between two faces of the shell is listed once: two quads joined by an edge give
        // 8 entries, 7 UV edges and 6 on the boundary.
        for (const int id : listed)
            if (uvEdges[id].IsBoundary())
                boundary.Append(id);
        shell->uvEdges = {listed.begin(), listed.end()};
        shell->boundaryUVEdges = {boundary.begin(), boundary.end()};
    }
}

void UVClusterData::NotifyMapChanged() const
{
    if (editable)
        NotifyNodeMapChanged(node, mapChannel, false);
}

std::unique_ptr<UVClusterData> CreateUVClusterData(INode* node, int channel)
{
    bool isBase = false;
    PolyObject* object = GetPolyObject(node, isBase);
    if (!object || !object->GetMesh().M(channel))
        return nullptr;
    return std::make_unique<UVClusterData>(node, channel);
}

Tab<std::unique_ptr<UVClusterData>> CreateUVClusterDataList(const INodeTab& nodes, int channel)
{
    Tab<std::unique_ptr<UVClusterData>> list;
    for (INode* node : nodes) {
        std::unique_ptr<UVClusterData> data =
            IsUsableNode(*node) ? CreateUVClusterData(node, channel) : nullptr;
        // A node without a usable object or channel is passed over silently; only a map that
        // failed the check is reported.
        if (!data)
            continue;
        if (data->built) {
            list.push_back(std::move(data));
        } else {
            ListenerPrintf("The model contains invalid UV data. This can lead to instability and it will "
                           "most likely crash 3ds max.\n");
            ListenerPrintf("Node: %s\n", node->GetName().c_str());
        }
    }
    return list;
}
