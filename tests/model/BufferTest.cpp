/*
 * Checks that Buffer appends in order, and that UBuffer also drops repeated indices and rejects
 * those outside its range.
 */
#include "model/Buffer.h"

#include <gmock/gmock.h>

namespace {

std::vector<int> Entries(const auto& list)
{
    return {list.begin(), list.end()};
}

TEST(Buffer, AppendsInOrderAndKeepsItsEntriesWhenShrunk)
{
    Buffer empty(0);
    empty.Append(std::vector<int>{});
    EXPECT_TRUE(empty.empty());

    Buffer list(10);
    list.Append(std::vector<int>{5, 6, 7, 8});
    list.ShrinkToFit();
    EXPECT_THAT(Entries(list), testing::ElementsAre(5, 6, 7, 8));
}

TEST(Buffer, AUniqueBufferTakesEachIndexOnceOverAllAppends)
{
    UBuffer list(5);
    // Each index keeps the place of its first appearance, so 3, 1, 3, 2, 1 becomes 3, 1, 2.
    list.AppendUnique(std::vector<int>{3, 1, 3, 2, 1});
    EXPECT_THAT(Entries(list), testing::ElementsAre(3, 1, 2));
    list.AppendUnique(std::vector<int>{2, 4, 3, 0});
    EXPECT_THAT(Entries(list), testing::ElementsAre(3, 1, 2, 4, 0));

    list.Clear();
    list.AppendUnique(std::vector<int>{1, 1});
    EXPECT_THAT(Entries(list), testing::ElementsAre(1)) << "clearing forgets what was taken";

    // A size of 5 admits 0 to 4, so these are the nearest values outside. The refused appends
    // leave the list unchanged.
    for (const int outside : {-1, 5}) {
        EXPECT_THROW(list.AppendUnique(outside), std::out_of_range);
        EXPECT_THROW(list.Contains(outside), std::out_of_range);
    }
    EXPECT_THAT(Entries(list), testing::ElementsAre(1));
}

} // namespace
