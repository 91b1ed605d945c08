/*
 * Keeps the bits past `size` in the last word clear, which `NumberSet`, `ForEachSet` and
 * `operator==` rely on.
 */
#include "sdk/core/BitArray.h"

#include <algorithm>

void BitArray::SetSize(int count)
{
    size = count;
    // Rounds up: 64 bits take one word, 65 take two.
    words.resize((count + wordBits - 1) / wordBits);
    ClearUnusedBits();
}

void BitArray::SetAll()
{
    std::ranges::fill(words, ~Word{0});
    ClearUnusedBits();
}

void BitArray::ClearAll()
{
    std::ranges::fill(words, 0);
}

int BitArray::NumberSet() const
{
    int count = 0;
    for (const Word word : words)
        count += std::popcount(word);
    return count;
}

void BitArray::ClearUnusedBits()
{
    // For a size of 70 the mask is bit 6, and less 1 it keeps bits 0 to 5. At a multiple of 64 it
    // would be 0 and wipe a full word.
    if (size % wordBits != 0)
        words.back() &= MaskOf(size) - 1;
}
