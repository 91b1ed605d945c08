/*
 * Compacts all rows in place in one pass; a row {4, 7, 4} becomes {4, 7}.
 */
#include "model/IndexTable.h"

#include <utility>

void IndexTable::RemoveRepeats(int indexCount)
{
    Tab<int> lastRowOf(indexCount, -1);
    int kept = 0;
    // The exchange stores the row's new start and yields the old one, while `starts[row + 1]`
    // still holds the old end.
    for (int row = 0; row < size(); ++row)
        for (int i = std::exchange(starts[row], kept); i < starts[row + 1]; ++i)
            if (std::exchange(lastRowOf[indices[i]], row) != row)
                indices[kept++] = indices[i];
    starts.back() = kept;
    indices = {indices.begin(), indices.begin() + kept};
}
