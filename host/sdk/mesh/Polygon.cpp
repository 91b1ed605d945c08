#include "sdk/mesh/Polygon.h"

#include "sdk/mesh/PointTree.h"

#include <glm/geometric.hpp>

#include <queue>

namespace {

/// A triangle whose height is less than this share of its size is a line, blurred by rounding.
constexpr double flatness = 1e-6;
/// Bounds the work on a polygon that crosses itself, or that would take quadratic time to perfect.
constexpr int flipsPerCorner = 32;

double SquaredLength(auto vector)
{
    return glm::dot(vector, vector);
}

bool IsConvex(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c)
{
    return Turn(a, b, c) > flatness * (SquaredLength(b - a) + SquaredLength(c - b));
}

/// The corners in the polygon's plane, where they run counter-clockwise.
Tab<glm::dvec2> Project(const Polygon& polygon)
{
    const glm::dvec3 normal = polygon.Normal();
    const glm::dvec3 z = SquaredLength(normal) > 0 ? glm::normalize(normal) : glm::dvec3(0, 0, 1);
    const glm::dvec3 x =
        glm::normalize(glm::cross(std::abs(z.y) < 0.9 ? glm::dvec3(0, 1, 0) : glm::dvec3(1, 0, 0), z));
    const glm::dvec3 y = glm::cross(z, x);
    Tab<glm::dvec2> points(polygon.Degree());
    for (int corner = 0; corner < polygon.Degree(); ++corner) {
        const glm::dvec3 offset = polygon.Position(corner) - polygon.Position(0);
        const glm::dvec2 point(glm::dot(offset, x), glm::dot(offset, y));
        points[corner] = std::isfinite(point.x + point.y) ? point : glm::dvec2(0);
    }
    return points;
}

/// Clips ears, the one with the shortest diagonal first, then flips diagonals (Lawson 1977).
class Triangulator
{
public:
    Triangulator(const Polygon& polygon, VertexPairs& joinedVertices)
        : vertices(polygon.vertices), joined(joinedVertices), points(Project(polygon)), ring(points.size())
    {
        const int count = ring.size();
        for (int corner = 0; corner < count; ++corner)
            ring[corner] = {(corner + count - 1) % count, (corner + 1) % count};
    }

    IndexList Run()
    {
        ClipEars();
        FlipDiagonals();
        return std::move(corners);
    }

private:
    /// From best to worst. A polygon that is not simple may have no sound ear, and must be cut all the same.
    enum class Rank
    {
        Sound,
        Flat,
        Overlapping,
        Joined,
    };

    struct Ear
    {
        Rank rank;
        double squaredDiagonal;
        int corner;
        int version;

        auto operator<=>(const Ear&) const = default;
    };

    /// A corner of what is left of the polygon.
    struct Link
    {
        int previous;
        int next;
        /// The side of a clipped triangle that lies against the way to `next`.
        int outerSide = -1;
        /// Counts the changes, to tell a stale entry of the queue.
        int version = 0;
    };

    bool IsJoined(int a, int b) const { return joined.Contains(vertices[a], vertices[b]); }

    /// An ear that holds any corner holds one of these. Once clipped, a corner lies outside every sound ear.
    PointTree NonConvexCorners() const
    {
        std::vector<glm::dvec2> found;
        for (int corner = 0; corner < ring.size(); ++corner)
            if (!IsConvex(points[ring[corner].previous], points[corner], points[ring[corner].next]))
                found.push_back(points[corner]);
        return PointTree(std::move(found));
    }

    Rank RankOf(int corner, const PointTree& obstacles) const
    {
        const Link& link = ring[corner];
        const glm::dvec2 a = points[link.previous], b = points[corner], c = points[link.next];
        if (IsJoined(link.previous, link.next))
            return Rank::Joined;
        if (a == b || b == c)
            return Rank::Sound;
        if (!IsConvex(a, b, c))
            return IsConvex(c, b, a) ? Rank::Overlapping : Rank::Flat;
        return obstacles.AnyInTriangle({a, b, c}) ? Rank::Overlapping : Rank::Sound;
    }

    void ClipEars()
    {
        const PointTree obstacles = NonConvexCorners();
        std::priority_queue<Ear, std::vector<Ear>, std::greater<>> ears;
        const auto enqueue = [&](int corner) {
            Link& link = ring[corner];
            ears.push({RankOf(corner, obstacles), SquaredLength(points[link.next] - points[link.previous]),
                       corner, ++link.version});
        };
        for (int corner = 0; corner < ring.size(); ++corner)
            enqueue(corner);

        int remaining = 0;
        for (int count = ring.size(); count > 3;) {
            const Ear ear = ears.top();
            ears.pop();
            const Link& link = ring[ear.corner];
            if (ear.version != link.version)
                continue;
            // Where the polygon passes a vertex twice, another ear may have taken this diagonal since.
            if (joined.Insert(vertices[link.previous], vertices[link.next]) || ear.rank == Rank::Joined) {
                Clip(ear.corner, ear.rank == Rank::Joined);
                --count;
                remaining = link.next;
                enqueue(link.previous);
                enqueue(link.next);
            } else {
                enqueue(ear.corner);
            }
        }
        const int closingSide = ring[ring[remaining].next].outerSide;
        Clip(remaining, false);
        Pair(corners.size() - 1, closingSide);
    }

    void Clip(int corner, bool repeatsEdge)
    {
        const Link& link = ring[corner];
        const int side = corners.size();
        for (const int triangleCorner : {link.previous, corner, link.next}) {
            corners.push_back(triangleCorner);
            twins.push_back(-1);
        }
        Pair(side, ring[link.previous].outerSide);
        Pair(side + 1, link.outerSide);
        if (repeatsEdge)
            repeated.Insert(link.previous, link.next);
        ring[link.previous].outerSide = side + 2;
        ring[link.previous].next = link.next;
        ring[link.next].previous = link.previous;
    }

    void Pair(int side, int twin)
    {
        twins[side] = twin;
        if (twin >= 0)
            twins[twin] = side;
    }

    /// Whether the quad a, d, b, c is better cut from c to d than from a to b.
    bool ShouldFlip(int a, int b, int c, int d) const
    {
        const glm::dvec2 pa = points[a], pb = points[b], pc = points[c], pd = points[d];
        if (IsJoined(c, d))
            return false;
        if (repeated.Contains(a, b))
            return true;
        if (!IsConvex(pc, pa, pd) || !IsConvex(pd, pb, pc))
            return false;
        // The angles at c and d add up to more than a half turn where the sine of their sum is negative.
        const double sine =
            Turn(pa, pb, pc) * glm::dot(pa - pd, pb - pd) + Turn(pb, pa, pd) * glm::dot(pa - pc, pb - pc);
        return sine < -flatness * SquaredLength(pb - pa) * SquaredLength(pd - pc);
    }

    void FlipDiagonals()
    {
        std::vector<int> pending;
        for (int side = 0; side < twins.size(); ++side)
            if (twins[side] > side)
                pending.push_back(side);

        for (int budget = flipsPerCorner * ring.size(); budget > 0 && !pending.empty();) {
            const int ab = pending.back(), ba = twins[ab];
            pending.pop_back();
            if (ba < 0)
                continue;
            const int bc = NextSide(ab), ca = NextSide(bc), ad = NextSide(ba), db = NextSide(ad);
            const int a = corners[ab], b = corners[bc], c = corners[ca], d = corners[db];
            if (!ShouldFlip(a, b, c, d))
                continue;
            if (!repeated.Contains(a, b))
                joined.Erase(vertices[a], vertices[b]);
            joined.Insert(vertices[c], vertices[d]);
            // Triangles a, b, c and b, a, d become a, d, c and b, c, d.
            corners[bc] = d;
            corners[ad] = c;
            Pair(ab, twins[ad]);
            Pair(ba, twins[bc]);
            Pair(bc, ad);
            pending.insert(pending.end(), {ab, ca, ba, db});
            --budget;
        }
    }

    const IndexList& vertices;
    VertexPairs& joined;
    const Tab<glm::dvec2> points;
    Tab<Link> ring;
    /// The corners of the diagonals that had to repeat an edge.
    VertexPairs repeated;
    /// For each side, the corner that it starts at and the side that lies against it, if any.
    IndexList corners;
    IndexList twins;
};

} // namespace

glm::dvec3 Polygon::Normal() const
{
    glm::dvec3 sum(0);
    for (int corner = 2; corner < Degree(); ++corner)
        sum += glm::cross(Position(corner - 1) - Position(0), Position(corner) - Position(0));
    return sum;
}

bool Polygon::IsQuadWithFan() const
{
    if (Degree() != 4)
        return false;
    const glm::dvec3 diagonal = Position(2) - Position(0);
    const glm::dvec3 first = glm::cross(Position(1) - Position(0), diagonal);
    const glm::dvec3 second = glm::cross(diagonal, Position(3) - Position(0));
    const glm::dvec3 normal = first + second;
    return std::min(glm::dot(first, normal), glm::dot(second, normal)) >= flatness * SquaredLength(normal);
}

IndexList Polygon::Triangulate(VertexPairs& joined) const
{
    return Degree() < 3 ? IndexList() : Triangulator(*this, joined).Run();
}
