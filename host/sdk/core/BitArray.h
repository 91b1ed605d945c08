#pragma once

#include "sdk/core/Array.h"

#include <bit>
#include <cstdint>
#include <vector>

/// A set of the indices 0 to `GetSize() - 1`. Every index is checked.
class BitArray
{
public:
    BitArray() = default;
    explicit BitArray(int count) { SetSize(count); }

    int GetSize() const { return size; }
    /// Keeps the bits below `count`; new bits are clear.
    void SetSize(int count);

    bool operator[](int index) const { return (words[WordOf(index)] & MaskOf(index)) != 0; }
    void Set(int index) { words[WordOf(index)] |= MaskOf(index); }
    void Clear(int index) { words[WordOf(index)] &= ~MaskOf(index); }
    void Set(int index, bool on) { on ? Set(index) : Clear(index); }

    void SetAll();
    void ClearAll();
    int NumberSet() const;

    /// Calls `visit(index)` for every set bit, in ascending order.
    template <class Visit>
    void ForEachSet(Visit&& visit) const
    {
        for (std::size_t i = 0; i < words.size(); ++i)
            for (Word word = words[i]; word != 0; word &= word - 1)
                visit(static_cast<int>(i) * wordBits + std::countr_zero(word));
    }

    bool operator==(const BitArray&) const = default;

private:
    using Word = std::uint64_t;
    static constexpr int wordBits = 64;

    static Word MaskOf(int index) { return Word{1} << (static_cast<unsigned>(index) % wordBits); }
    unsigned WordOf(int index) const
    {
        MaxSDK::CheckIndex(index, size);
        return static_cast<unsigned>(index) / wordBits;
    }
    void ClearUnusedBits();

    std::vector<Word> words;
    int size = 0;
};
