#pragma once

#include "model/UVBox.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

/// A node of a quadtree over elements that each have a box.
class QTNode
{
public:
    /// A node with more elements than this is split, down to a fixed depth.
    static constexpr std::size_t leafCapacity = 5000;

    using BoxOfElement = std::function<UVBox(int)>;
    using Visitor = std::function<void(std::span<const int>)>;

    /// One leaf with all of `elements`, in their order.
    static std::unique_ptr<QTNode> Leaf(std::vector<int> elements);
    /// A tree over `box`, which must hold all of `elements`. `boxOf` is called from several threads.
    static std::unique_ptr<QTNode> Split(std::span<const int> elements, const UVBox& box,
                                         const BoxOfElement& boxOf);

    virtual ~QTNode() = default;

    /// Offers lists that between them hold every element whose box meets `region`, some of them more than
    /// once.
    virtual void VisitLists(const UVBox& region, const Visitor& visit) const = 0;
};
