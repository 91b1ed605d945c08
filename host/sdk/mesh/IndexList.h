#pragma once

#include "sdk/core/Array.h"

#include <iterator>
#include <utility>

/// The indices at the corners of a face or round a vertex: a contiguous range with checked indices, like
/// `Tab<int>`. A short list, as nearly all are, allocates nothing.
class IndexList
{
public:
    using value_type = int;
    using iterator = int*;
    using const_iterator = const int*;

    IndexList() = default;
    IndexList(std::initializer_list<int> values) : IndexList(values.begin(), values.end()) {}
    template <std::input_iterator It>
    IndexList(It first, It last) : IndexList()
    {
        std::copy(first, last, std::back_inserter(*this));
    }
    IndexList(const IndexList& other) : IndexList(other.begin(), other.end()) {}
    IndexList(IndexList&& other) noexcept { Swap(other); }
    IndexList& operator=(IndexList other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~IndexList()
    {
        if (IsOnHeap())
            delete[] storage.heap;
    }

    int size() const { return count; }
    bool empty() const { return count == 0; }
    bool contains(int value) const { return std::find(begin(), end(), value) != end(); }

    int& operator[](int index) { return data()[Checked(index)]; }
    const int& operator[](int index) const { return data()[Checked(index)]; }
    int& back() { return (*this)[count - 1]; }
    const int& back() const { return (*this)[count - 1]; }
    int* data() { return IsOnHeap() ? storage.heap : storage.local; }
    const int* data() const { return IsOnHeap() ? storage.heap : storage.local; }

    iterator begin() { return data(); }
    iterator end() { return data() + count; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + count; }

    void push_back(int value)
    {
        if (count == capacity)
            reserve(2 * capacity);
        data()[count++] = value;
    }
    void reserve(int newCapacity);
    /// New entries are 0.
    void resize(int newCount);
    void clear() { count = 0; }

    bool operator==(const IndexList& other) const { return std::ranges::equal(*this, other); }

private:
    /// Room for the faces round a vertex of a regular triangle mesh, or the two triangles of a quad.
    static constexpr int localCapacity = 6;

    bool IsOnHeap() const { return capacity > localCapacity; }
    int Checked(int index) const
    {
        MaxSDK::CheckIndex(index, count);
        return index;
    }
    void Swap(IndexList& other) noexcept
    {
        std::swap(storage, other.storage);
        std::swap(count, other.count);
        std::swap(capacity, other.capacity);
    }

    union Storage {
        int local[localCapacity];
        int* heap;
    } storage = {};
    int count = 0;
    int capacity = localCapacity;
};
