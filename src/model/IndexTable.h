#pragma once

#include "sdk/core/Array.h"

#include <numeric>
#include <span>

/// One list of indices for each element of a mesh, all stored end to end.
class IndexTable
{
public:
    IndexTable() = default;

    /// Calls `enumerate(add)` twice, to count and then to fill; `add(row, index)` appends to a row.
    template <class Enumerate>
    IndexTable(int rows, Enumerate&& enumerate) : starts(rows + 1)
    {
        enumerate([this](int row, int) { ++starts[row + 1]; });
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        indices.resize(starts.back());
        Tab<int> next = starts;
        enumerate([&](int row, int index) { indices[next[row]++] = index; });
    }

    int size() const { return starts.size() - 1; }
    std::span<const int> operator[](int row) const
    {
        return {indices.data() + starts[row], indices.data() + starts[row + 1]};
    }

    /// Keeps the first of each index within a row. Every index must be below `indexCount`.
    void RemoveRepeats(int indexCount);

private:
    Tab<int> starts{0};
    Tab<int> indices;
};
