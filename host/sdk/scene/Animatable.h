#pragma once

#include "sdk/core/Types.h"

#include <cstddef>
#include <list>
#include <memory>

void* MAX_malloc(std::size_t bytes);
void MAX_free(void* block);

/// A block of plugin data that is saved with the scene.
struct AppDataChunk
{
    struct Free
    {
        void operator()(void* block) const { MAX_free(block); }
    };
    /// A block from `MAX_malloc`.
    using Block = std::unique_ptr<void, Free>;

    Class_ID classID;
    SClass_ID superClassID = 0;
    std::uint32_t subID = 0;
    std::uint32_t length = 0;
    Block data;
};

using AnimHandle = std::uint64_t;

/// Anything in the scene that has a handle and can carry plugin data.
class Animatable
{
public:
    Animatable();
    virtual ~Animatable();
    Animatable(const Animatable&) = delete;
    Animatable& operator=(const Animatable&) = delete;

    virtual SClass_ID SuperClassID() const = 0;

    /// No two animatables ever have the same handle.
    AnimHandle GetHandle() const { return handle; }
    /// Null once the animatable is gone.
    static Animatable* GetAnimByHandle(AnimHandle handle);

    /// Null when there is no such chunk.
    AppDataChunk* GetAppDataChunk(Class_ID classID, SClass_ID superClassID, std::uint32_t subID);
    /// Replaces the data of a chunk that has the same key.
    AppDataChunk& AddAppDataChunk(Class_ID classID, SClass_ID superClassID, std::uint32_t subID,
                                  std::uint32_t length, AppDataChunk::Block data);
    const std::list<AppDataChunk>& AppDataChunks() const { return chunks; }

private:
    AnimHandle handle;
    std::list<AppDataChunk> chunks;
};
