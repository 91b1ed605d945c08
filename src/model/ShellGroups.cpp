// Group IDs live in one AppData chunk of the node: a 32-bit integer for each face, without a header.

#include "model/PluginClassID.h"
#include "model/UVClusterData.h"

#include <map>

namespace {

constexpr std::uint32_t groupChunkSubID = 1;
constexpr int highestCountedID = 998;

std::span<std::int32_t> StoredIDs(INode& node)
{
    const AppDataChunk* chunk = node.GetAppDataChunk(KVZELL_CLASS_ID, BASENODE_CLASS_ID, groupChunkSubID);
    if (!chunk || !chunk->data)
        return {};
    return {static_cast<std::int32_t*>(chunk->data.get()), chunk->length / sizeof(std::int32_t)};
}

std::span<std::int32_t> StoredIDsForWriting(INode& node, std::size_t faceCount)
{
    if (StoredIDs(node).size() != faceCount) {
        const std::size_t bytes = faceCount * sizeof(std::int32_t);
        node.AddAppDataChunk(KVZELL_CLASS_ID, BASENODE_CLASS_ID, groupChunkSubID, bytes,
                             AppDataChunk::Block(MAX_malloc(bytes)));
        std::ranges::fill(StoredIDs(node), 0);
    }
    return StoredIDs(node);
}

} // namespace

int UVCluster::GetDominantGroupID()
{
    const std::span<const std::int32_t> ids = StoredIDs(*owner->node);
    std::map<int, int> facesWithID;
    for (const int face : faces)
        if (face < std::ssize(ids) && ids[face] >= 0 && ids[face] <= highestCountedID)
            ++facesWithID[ids[face]];
    // Only the stored IDs count, not what the shell was last given: an open view keeps its shells, while
    // without it they are built afresh for each command, with the group of faces never grouped.
    groupID = 0;
    if (!facesWithID.empty())
        groupID =
            std::ranges::max_element(facesWithID, {}, [](const auto& bin) { return bin.second; })->first;
    return groupID;
}

void UVCluster::SetGroupID(int id)
{
    groupID = id;
    const std::span<std::int32_t> ids = StoredIDsForWriting(*owner->node, owner->map->FNum());
    for (const int face : faces)
        ids[face] = id;
}

void UVCluster::UnifyGroupIDs()
{
    SetGroupID(GetDominantGroupID());
}
