#pragma once

#include "sdk/core/Array.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <limits>

/// Twice the signed area of a triangle: positive when it runs counter-clockwise.
inline double Turn(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// A k-d tree over some of a list of finite points, which must outlive it.
class PointTree
{
public:
    using Triangle = std::array<glm::dvec2, 3>;

    PointTree(const Tab<glm::dvec2>& allPoints, std::vector<int> chosen)
        : points(allPoints), order(std::move(chosen)), boxes(order.size())
    {
        Build(0, order.size());
    }

    /// Whether `accept(index)` holds for a point in or on a counter-clockwise triangle.
    template <class Accept>
    bool AnyInTriangle(const Triangle& triangle, const Accept& accept) const
    {
        return Search(0, order.size(), triangle, accept);
    }

private:
    struct Box
    {
        glm::dvec2 low{std::numeric_limits<double>::max()};
        glm::dvec2 high{std::numeric_limits<double>::lowest()};

        void Add(glm::dvec2 point) { *this = {glm::min(low, point), glm::max(high, point)}; }

        bool Touches(const Triangle& triangle) const
        {
            Box bounds;
            for (int i = 0; i < 3; ++i) {
                const glm::dvec2 from = triangle[i], to = triangle[(i + 1) % 3];
                const glm::dvec2 innermost(to.y > from.y ? low.x : high.x, to.x > from.x ? high.y : low.y);
                if (Turn(from, to, innermost) < 0)
                    return false;
                bounds.Add(from);
            }
            return low.x <= bounds.high.x && low.y <= bounds.high.y && bounds.low.x <= high.x &&
                   bounds.low.y <= high.y;
        }
    };

    void Build(std::size_t first, std::size_t last)
    {
        if (first == last)
            return;
        const std::size_t middle = (first + last) / 2;
        Box& box = boxes[middle];
        for (std::size_t i = first; i < last; ++i)
            box.Add(points[order[i]]);
        const int axis = box.high.x - box.low.x < box.high.y - box.low.y ? 1 : 0;
        std::nth_element(order.data() + first, order.data() + middle, order.data() + last,
                         [&](int a, int b) { return points[a][axis] < points[b][axis]; });
        Build(first, middle);
        Build(middle + 1, last);
    }

    template <class Accept>
    bool Search(std::size_t first, std::size_t last, const Triangle& triangle, const Accept& accept) const
    {
        const std::size_t middle = (first + last) / 2;
        if (first == last || !boxes[middle].Touches(triangle))
            return false;
        const glm::dvec2 point = points[order[middle]];
        return (Box{point, point}.Touches(triangle) && accept(order[middle])) ||
               Search(first, middle, triangle, accept) || Search(middle + 1, last, triangle, accept);
    }

    const Tab<glm::dvec2>& points;
    /// The middle of each range is the node for that range, with the range's box at the same place.
    std::vector<int> order;
    std::vector<Box> boxes;
};
