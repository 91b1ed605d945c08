/*
 * Wraps `std::vector` behind signed indices and sizes. Access by index, `back()` included, goes
 * through `Checked`, which tests against the current size and leaves the failure to
 * `ThrowBadIndex`. Iterators and `data()` lead straight to the vector's storage and are not
 * checked. Growth can move that storage, so references, iterators and pointers taken earlier must
 * not be used after it.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace MaxSDK {

/// Reports a bad container index on standard error and throws `std::out_of_range`.
[[noreturn]] void ThrowBadIndex(int index, int size);

inline void CheckIndex(int index, int size)
{
    // One comparison covers both ends: as unsigned, -1 becomes 4294967295, which is not below any
    // size an `int` can hold.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(size)) [[unlikely]]
        ThrowBadIndex(index, size);
}

/// A growable array with `int` indices, each of which is checked.
template <class T>
class Array
{
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Array() = default;
    Array(std::initializer_list<T> values) : items(values) {}
    // Parentheses make `count` value-initialised elements; with braces an `Array<int>` would get
    // one element holding the count.
    explicit Array(int count) : items(count) {}
    Array(int count, const T& value) : items(count, value) {}
    template <std::input_iterator It>
    Array(It first, It last) : items(first, last)
    {}

    int size() const { return static_cast<int>(items.size()); }
    bool empty() const { return items.empty(); }
    bool contains(const T& value) const { return std::find(begin(), end(), value) != end(); }

    T& operator[](int index) { return items[Checked(index)]; }
    const T& operator[](int index) const { return items[Checked(index)]; }
    // On an empty array the index is -1, so this throws instead of reading before the storage.
    T& back() { return (*this)[size() - 1]; }
    const T& back() const { return (*this)[size() - 1]; }
    T* data() { return items.data(); }
    const T* data() const { return items.data(); }

    iterator begin() { return items.begin(); }
    iterator end() { return items.end(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

    void push_back(T value) { items.push_back(std::move(value)); }
    void reserve(int count) { items.reserve(count); }
    void resize(int count) { items.resize(count); }
    void clear() { items.clear(); }

    bool operator==(const Array&) const = default;

private:
    int Checked(int index) const
    {
        CheckIndex(index, size());
        return index;
    }

    std::vector<T> items;
};

} // namespace MaxSDK

/// The name under which the scene and the mesh library pass lists.
template <class T>
using Tab = MaxSDK::Array<T>;
