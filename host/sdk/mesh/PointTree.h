/*
 * Answers whether any of a set of points lies in a triangle, without testing each point where
 * boxes rule out whole groups. The tree has no links: a node is the middle of a range of `points`,
 * and its children are the ranges on either side. `Build` and `Search` must therefore split ranges
 * alike. The constructor does all the sorting, and queries change nothing.
 */
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

/// Twice the signed area of a triangle: positive when it runs counter-clockwise.
inline double Turn(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// A k-d tree over finite points.
class PointTree
{
public:
    using Triangle = std::array<glm::dvec2, 3>;

    explicit PointTree(std::vector<glm::dvec2> treePoints)
        : points(std::move(treePoints)), boxes(points.size())
    {
        Build(0, points.size());
    }

    /// Whether a point lies in or on a counter-clockwise triangle, other than at its corners.
    bool AnyInTriangle(const Triangle& triangle) const { return Search(0, points.size(), triangle); }

private:
    struct Box
    {
        // Starts inside out, so the first point added sets both corners.
        glm::dvec2 low{std::numeric_limits<double>::max()};
        glm::dvec2 high{std::numeric_limits<double>::lowest()};

        void Add(glm::dvec2 point) { *this = {glm::min(low, point), glm::max(high, point)}; }

        bool Touches(const Triangle& triangle) const
        {
            // Corners are matched by position, so another point at the same place is passed over
            // too.
            if (low == high && std::ranges::find(triangle, low) != triangle.end())
                return false;
            Box bounds;
            for (int i = 0; i < 3; ++i) {
                const glm::dvec2 from = triangle[i], to = triangle[(i + 1) % 3];
                // The corner of the box farthest to the left of the side; if even that lies to the
                // right, the whole box is outside. For a side from (0, 0) to (4, 0) and a box from
                // (1, -3) to (2, -1) it is (2, -1), whose turn is -4. A turn of 0 still counts as
                // touching.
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
            box.Add(points[i]);
        // Splitting the longer axis keeps the boxes compact, so that more of them can be ruled
        // out.
        const int axis = box.high.x - box.low.x < box.high.y - box.low.y ? 1 : 0;
        std::nth_element(points.data() + first, points.data() + middle, points.data() + last,
                         [&](glm::dvec2 a, glm::dvec2 b) { return a[axis] < b[axis]; });
        Build(first, middle);
        Build(middle + 1, last);
    }

    bool Search(std::size_t first, std::size_t last, const Triangle& triangle) const
    {
        const std::size_t middle = (first + last) / 2;
        // The empty range is tested first, since `middle` may then lie past the end of `boxes`.
        if (first == last || !boxes[middle].Touches(triangle))
            return false;
        return Box{points[middle], points[middle]}.Touches(triangle) || Search(first, middle, triangle) ||
               Search(middle + 1, last, triangle);
    }

    /// The middle of each range is the node for that range, with the range's box at the same place.
    std::vector<glm::dvec2> points;
    // Declared after `points`, because the constructor takes its size from the initialised
    // `points`.
    std::vector<Box> boxes;
};
