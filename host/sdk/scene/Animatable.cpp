/*
 * Numbers each animatable as it is constructed and maps that number to the living object, so a
 * stored handle can be looked up after the object is gone. Plugin data hangs on the object as a
 * list of chunks, found by a linear search over class, superclass and sub-ID.
 */
#include "sdk/scene/Animatable.h"

#include <cstdlib>
#include <unordered_map>

namespace {

AnimHandle lastHandle = 0;
std::unordered_map<AnimHandle, Animatable*> livingAnimatables;

} // namespace

void* MAX_malloc(std::size_t bytes)
{
    // `malloc(0)` may return null, which the check below would take for a failure, so 0 bytes
    // becomes 1.
    void* block = std::malloc(bytes > 0 ? bytes : 1);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void MAX_free(void* block)
{
    std::free(block);
}

Animatable::Animatable() : handle(++lastHandle)
{
    livingAnimatables.emplace(handle, this);
}

Animatable::~Animatable()
{
    livingAnimatables.erase(handle);
}

Animatable* Animatable::GetAnimByHandle(AnimHandle handle)
{
    const auto found = livingAnimatables.find(handle);
    return found != livingAnimatables.end() ? found->second : nullptr;
}

AppDataChunk* Animatable::GetAppDataChunk(Class_ID classID, SClass_ID superClassID, std::uint32_t subID)
{
    for (AppDataChunk& chunk : chunks)
        if (chunk.classID == classID && chunk.superClassID == superClassID && chunk.subID == subID)
            return &chunk;
    return nullptr;
}

AppDataChunk& Animatable::AddAppDataChunk(Class_ID classID, SClass_ID superClassID, std::uint32_t subID,
                                          std::uint32_t length, AppDataChunk::Block data)
{
    AppDataChunk* existing = GetAppDataChunk(classID, superClassID, subID);
    // List elements do not move, so pointers to other chunks survive an addition. Overwriting a
    // chunk frees its old block.
    AppDataChunk& chunk = existing ? *existing : chunks.emplace_back();
    chunk = {classID, superClassID, subID, length, std::move(data)};
    return chunk;
}
