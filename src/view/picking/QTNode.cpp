#include "view/picking/QTNode.h"

#include "view/picking/Geometry2D.h"

#include <tbb/parallel_for.h>

#include <array>
#include <optional>

namespace {

constexpr int deepestQuadrant = 4;
constexpr int quarterCount = 4;

/// The quarters count row by row from the lower left. The centre lines belong to the right and upper ones
/// alone, or a shell that has collapsed onto one would be listed twice at every depth.
std::optional<UVBox> PartInQuarter(const UVBox& extent, const UVBox& box, int quarter)
{
    const Point2 mid = box.Centre();
    const bool right = quarter % 2 == 1;
    const bool upper = quarter / 2 == 1;
    if ((right ? extent.max.x < mid.x : extent.min.x >= mid.x) ||
        (upper ? extent.max.y < mid.y : extent.min.y >= mid.y))
        return std::nullopt;

    const Point2 low(right ? mid.x : box.min.x, upper ? mid.y : box.min.y);
    const Point2 high(right ? box.max.x : mid.x, upper ? box.max.y : mid.y);
    return UVBox{{std::max(extent.min.x, low.x), std::max(extent.min.y, low.y)},
                 {std::min(extent.max.x, high.x), std::min(extent.max.y, high.y)}};
}

class QTLeaf final : public QTNode
{
public:
    explicit QTLeaf(std::vector<int> held) : elements(std::move(held)) {}

    void VisitLists(const UVBox& /*region*/, const Visitor& visit) const override { visit(elements); }

private:
    std::vector<int> elements;
};

/// Lists an element under every quarter that its box meets. One that is larger than a quarter stays here, so
/// that no element ends up in more than a few leaves.
class QTQuadrant final : public QTNode
{
public:
    QTQuadrant(std::span<const int> elements, const UVBox& box, const BoxOfElement& boxOf, int depth)
    {
        std::array<std::vector<int>, quarterCount> lists;
        for (const int element : elements) {
            const UVBox extent = boxOf(element);
            if (extent.Width() > box.Width() / 2 || extent.Height() > box.Height() / 2) {
                largeElements.push_back(element);
                continue;
            }
            for (int i = 0; i < quarterCount; ++i)
                if (const std::optional<UVBox> part = PartInQuarter(extent, box, i)) {
                    lists[i].push_back(element);
                    occupied[i].Add(part->min);
                    occupied[i].Add(part->max);
                }
        }

        tbb::parallel_for(0, quarterCount, [&](int i) {
            if (lists[i].size() <= leafCapacity || depth == deepestQuadrant)
                children[i] = Leaf(std::move(lists[i]));
            else
                children[i] = std::make_unique<QTQuadrant>(lists[i], occupied[i], boxOf, depth + 1);
        });
    }

    void VisitLists(const UVBox& region, const Visitor& visit) const override
    {
        visit(largeElements);
        for (int i = 0; i < quarterCount; ++i)
            if (Overlap(region, occupied[i]))
                children[i]->VisitLists(region, visit);
    }

private:
    /// The part of each quarter that its elements cover. Only this is split further, so that a stray vertex
    /// far out does not leave all the rest in one leaf.
    std::array<UVBox, quarterCount> occupied;
    std::array<std::unique_ptr<QTNode>, quarterCount> children;
    std::vector<int> largeElements;
};

} // namespace

std::unique_ptr<QTNode> QTNode::Leaf(std::vector<int> elements)
{
    return std::make_unique<QTLeaf>(std::move(elements));
}

std::unique_ptr<QTNode> QTNode::Split(std::span<const int> elements, const UVBox& box,
                                      const BoxOfElement& boxOf)
{
    return std::make_unique<QTQuadrant>(elements, box, boxOf, 0);
}
