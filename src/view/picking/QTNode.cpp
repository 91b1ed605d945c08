#include "view/picking/QTNode.h"

#include "view/picking/Geometry2D.h"

#include <tbb/parallel_for.h>

#include <array>

namespace {

constexpr int deepestQuadrant = 4;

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
        const Point2 mid = box.Centre();
        quarters = {{{box.min, mid},
                     {{mid.x, box.min.y}, {box.max.x, mid.y}},
                     {mid, box.max},
                     {{box.min.x, mid.y}, {mid.x, box.max.y}}}};

        std::array<std::vector<int>, quarterCount> lists;
        for (const int element : elements) {
            const UVBox extent = boxOf(element);
            if (extent.Width() > box.Width() / 2 || extent.Height() > box.Height() / 2)
                largeElements.push_back(element);
            else
                for (int i = 0; i < quarterCount; ++i)
                    if (Overlap(extent, quarters[i]))
                        lists[i].push_back(element);
        }

        tbb::parallel_for(0, quarterCount, [&](int i) {
            // Elements that all lie on one spot would only be copied into every quarter again.
            if (lists[i].size() <= leafCapacity || lists[i].size() == elements.size() ||
                depth == deepestQuadrant)
                children[i] = Leaf(std::move(lists[i]));
            else
                children[i] = std::make_unique<QTQuadrant>(lists[i], quarters[i], boxOf, depth + 1);
        });
    }

    void VisitLists(const UVBox& region, const Visitor& visit) const override
    {
        visit(largeElements);
        for (int i = 0; i < quarterCount; ++i)
            if (Overlap(region, quarters[i]))
                children[i]->VisitLists(region, visit);
    }

private:
    static constexpr int quarterCount = 4;

    /// Counter-clockwise from the lower left.
    std::array<UVBox, quarterCount> quarters;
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
