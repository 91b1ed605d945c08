#pragma once

#include "sdk/core/Array.h"

#include <cstdint>
#include <span>
#include <vector>

/// A list of indices, allocated once for the most entries that its user will append.
class Buffer
{
public:
    Buffer() = default;
    explicit Buffer(int capacity) { items.reserve(capacity); }

    int size() const { return static_cast<int>(items.size()); }
    bool empty() const { return items.empty(); }
    int operator[](int position) const { return items[position]; }
    const int* begin() const { return items.data(); }
    const int* end() const { return items.data() + items.size(); }

    void Append(int index) { items.push_back(index); }
    void Append(std::span<const int> indices) { items.insert(items.end(), indices.begin(), indices.end()); }
    void Clear() { items.clear(); }
    void ShrinkToFit() { items.shrink_to_fit(); }

private:
    std::vector<int> items;
};

/// A `Buffer` that holds each of the indices 0 to `capacity - 1` at most once. Any other index is refused as
/// the host's containers refuse one: it is reported, and `std::out_of_range` is thrown.
class UBuffer : private Buffer
{
public:
    UBuffer() = default;
    explicit UBuffer(int capacity) : Buffer(capacity), marks(capacity) {}

    using Buffer::begin;
    using Buffer::empty;
    using Buffer::end;
    using Buffer::size;
    using Buffer::operator[];

    int Capacity() const { return static_cast<int>(marks.size()); }
    bool Contains(int index) const
    {
        MaxSDK::CheckIndex(index, Capacity());
        return marks[index] != 0;
    }

    void AppendUnique(int index)
    {
        if (!Contains(index)) {
            marks[index] = 1;
            Append(index);
        }
    }

    void AppendUnique(std::span<const int> indices)
    {
        for (const int index : indices)
            AppendUnique(index);
    }

    /// Costs the number of entries, not the capacity.
    void Clear()
    {
        for (const int index : *this)
            marks[index] = 0;
        Buffer::Clear();
    }

private:
    std::vector<std::uint8_t> marks;
};
