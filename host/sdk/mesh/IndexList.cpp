/*
 * Grows an index list past its local storage; the capacity alone tells where the numbers are, so
 * it must change together with the storage.
 */
#include "sdk/mesh/IndexList.h"

#include <cassert>

void IndexList::reserve(int newCapacity)
{
    if (newCapacity <= capacity)
        return;
    IndexList larger;
    larger.storage.heap = new int[newCapacity];
    larger.capacity = newCapacity;
    larger.count = count;
    std::copy(begin(), end(), larger.begin());
    // `larger` now holds the old storage and frees it if that was on the heap.
    Swap(larger);
}

void IndexList::resize(int newCount)
{
    assert(newCount >= 0);
    reserve(newCount);
    if (newCount > count)
        std::fill(end(), begin() + newCount, 0);
    count = newCount;
}
