/*
 * Checks the quad tree's answers against a brute-force search over a shell's vertices, edges and
 * faces. Load snaps a recipe's UVs to the lattice and builds the trees; ElementsOf turns a shell
 * into integer outlines, and ExpectQueriesMatch puts random queries to both. A near query may
 * return extra elements but must miss none, while containment and box queries must agree exactly.
 * Box queries leave their result in the picked buffer of the owner's selection, so it is cleared
 * before each one.
 */
#include "support/SceneTest.h"

#include "model/UVClusterData.h"
#include "model/UVClusterSelectionData.h"
#include "view/picking/QuadTree.h"

// UVs and queries lie on a lattice, so that they often touch, and the brute force can work in integers.

namespace {

// A power of two, so the division is exact in float and SiteOf gets the same site back: 77 becomes
// 0.30078125 and then 77 again.
constexpr int latticeSteps = 256;

struct Site
{
    long x;
    long y;

    Point2 UV() const { return Point2(static_cast<float>(x), static_cast<float>(y)) / latticeSteps; }
};

using Outline = std::vector<Site>;

Site SiteOf(Point2 uv)
{
    return {std::lround(uv.x * latticeSteps), std::lround(uv.y * latticeSteps)};
}

// Gives 1 if p lies to the right of the way from a to b, -1 if to the left, and 0 on the line or
// if a and b coincide. From (0, 0) to (0, 4), the point (1, 0) gives 4 * 1 - (-4) * 0 = 4, hence
// 1.
int Turn(Site a, Site b, Site p)
{
    const long value = (b.y - a.y) * (p.x - b.x) - (p.y - b.y) * (b.x - a.x);
    return (value > 0) - (value < 0);
}

/// Whether the box of `sites` comes within `reach` of `p`.
bool IsNear(std::span<const Site> sites, Site p, long reach)
{
    // The reach applies to each axis by itself, limits included. There must be at least one site,
    // as minmax has no result for an empty range.
    const auto [left, right] = std::ranges::minmax(sites, {}, &Site::x);
    const auto [bottom, top] = std::ranges::minmax(sites, {}, &Site::y);
    return left.x - reach <= p.x && p.x <= right.x + reach && bottom.y - reach <= p.y && p.y <= top.y + reach;
}

struct Element
{
    int index;
    Outline outline;
    // Three sites to a triangle, one after another; empty for a vertex or an edge, which therefore
    // holds no point.
    Outline triangles;

    bool Holds(Site p) const
    {
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const std::span<const Site> t(&triangles[i], 3);
            const int turns[] = {Turn(t[0], t[1], p), Turn(t[1], t[2], p), Turn(t[2], t[0], p)};
            // Either winding will do, and the border counts. A triangle squashed to a line gives
            // only zeros along that whole line, so the box must rule out the rest: (9, 0) is not
            // in (0, 0), (2, 0), (4, 0).
            if ((std::ranges::count(turns, 1) == 0 || std::ranges::count(turns, -1) == 0) && IsNear(t, p, 0))
                return true;
        }
        return false;
    }

    // True if a corner lies inside the box, a side crosses its frame, or a corner of the box lies
    // in the face; the last finds a face that surrounds the box. A lone vertex must be strictly
    // inside, because its turns are all zero and show no crossing.
    bool Meets(Site low, Site high) const
    {
        const Site frame[] = {low, {high.x, low.y}, high, {low.x, high.y}, low};
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Site a = outline[i];
            const Site b = outline[(i + 1) % outline.size()];
            if (low.x < a.x && a.x < high.x && low.y < a.y && a.y < high.y)
                return true;
            for (const Site* c = frame; c < frame + 4; ++c)
                if (Turn(a, b, c[0]) != Turn(a, b, c[1]) && Turn(c[0], c[1], a) != Turn(c[0], c[1], b))
                    return true;
        }
        return std::ranges::any_of(frame, [&](Site corner) { return Holds(corner); });
    }
};

// The indices are those of the owner's data, not positions within the shell, to match what the
// tree returns.
std::vector<Element> ElementsOf(const UVCluster& shell, ElementKind kind)
{
    const UVClusterData& data = *shell.owner;
    const auto sites = [&](std::span<const int> uvVertices) {
        Outline outline;
        for (const int uvVertex : uvVertices)
            outline.push_back(SiteOf(data.UV(uvVertex)));
        return outline;
    };
    std::vector<Element> elements;
    if (kind == ElementKind::Vertex)
        for (const int vertex : shell.uvVertices)
            elements.push_back({vertex, sites(std::array{vertex}), {}});
    if (kind == ElementKind::Edge)
        for (const int edge : shell.uvEdges)
            elements.push_back({edge, sites(std::array{data.uvEdges[edge].uvA, data.uvEdges[edge].uvB}), {}});
    if (kind == ElementKind::Face)
        for (const int face : shell.faces)
            elements.push_back({face, sites(data.map->f[face].tv), sites(data.TrianglesOf(face))});
    return elements;
}

std::vector<int> Sorted(const auto& list)
{
    std::vector<int> sorted(list.begin(), list.end());
    std::ranges::sort(sorted);
    return sorted;
}

// The shell needs an element of this kind, or the anchor would be drawn from 0 to -1. A failed
// ASSERT leaves only this function, so the caller goes on with the next kind.
void ExpectQueriesMatch(const UVCluster& shell, ElementKind kind, std::mt19937& random)
{
    const std::vector<Element> elements = ElementsOf(shell, kind);
    const auto those = [&](const auto& test) {
        std::vector<int> indices;
        for (const Element& element : elements)
            if (test(element))
                indices.push_back(element.index);
        return Sorted(indices);
    };
    const auto upTo = [&](long most) { return std::uniform_int_distribution<long>(0, most)(random); };

    for (int query = 0; query < 40; ++query) {
        // Beside an element, or on a line where the tree splits.
        const Site anchor =
            query % 4 ? elements[upTo(std::ssize(elements) - 1)].outline[0] : SiteOf(shell.bounds.Centre());
        const Site p{anchor.x + upTo(4) - 2, anchor.y + upTo(4) - 2};
        // Zero or a power of two up to 256, one unit of UV: a draw of 0 gives 1 >> 1 = 0, and 9
        // gives 512 >> 1 = 256.
        const long reach = 1L << upTo(9) >> 1;
        SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y << " within " << reach);

        const std::vector<int> near = Sorted(shell.quadTree->FindNear(kind, p.UV(), Site{reach, 0}.UV().x));
        // In a sorted list, equal neighbours would mean that an element was returned twice.
        ASSERT_EQ(std::ranges::adjacent_find(near), near.end());
        ASSERT_TRUE(std::ranges::includes(near, those([&](auto& e) { return IsNear(e.outline, p, reach); })));
        if (kind == ElementKind::Face) {
            ASSERT_EQ(Sorted(shell.quadTree->FindFacesContaining(p.UV())),
                      those([&](auto& e) { return e.Holds(p); }));
        }

        // Each side is drawn by itself, so the box may shrink to a line or a point, but low never
        // exceeds high.
        const Site low{p.x - upTo(reach), p.y - upTo(reach)};
        const Site high{p.x + upTo(reach), p.y + upTo(reach)};
        UBuffer& picked = (*shell.owner->selection)[kind].picked;
        picked.Clear();
        shell.quadTree->BoxQuery(kind, {low.UV(), high.UV()});
        ASSERT_EQ(Sorted(picked), those([&](auto& e) { return e.Meets(low, high); }));
    }
}

class QuadTreeQueries : public SceneTest
{
protected:
    static std::unique_ptr<UVClusterData> Load(MeshRecipe recipe)
    {
        for (Point3& uv : recipe.uvs)
            uv.SetXY(SiteOf(uv.XY()).UV());
        std::unique_ptr<UVClusterData> data = CreateUVClusterData(&AddPoly(recipe), 1);
        data->RebuildQuadTrees();
        return data;
    }

    void ExpectBruteForceResults(const std::string& name, const MeshRecipe& recipe)
    {
        SCOPED_TRACE(name);
        const auto data = Load(recipe);
        for (const auto& shell : data->shells)
            for (const ElementKind kind : allElementKinds)
                ExpectQueriesMatch(*shell, kind, random);
    }

    /// One shell that is large enough to be split, with each UV sent through `move`.
    static MeshRecipe LargeGrid(const std::function<Point2(Point2)>& move)
    {
        MeshRecipe recipe = Grid(128, 100);
        for (Point3& uv : recipe.uvs)
            uv.SetXY(move(uv.XY()));
        return recipe;
    }

    // One far corner stretches the shell's box to hundreds of units, while the other vertices stay
    // crowded in a small part of it.
    static Point2 WithAStrayCorner(Point2 uv) { return uv == Point2(0, 0) ? Point2(-200, 300) : uv; }

    std::mt19937 random{6};
};

TEST_F(QuadTreeQueries, EqualBruteForceOnSmallAndHostileShells)
{
    for (const NamedMesh& mesh : SmallMeshes())
        ExpectBruteForceResults(mesh.name, mesh.recipe);
    for (int round = 0; round < 5; ++round)
        ExpectBruteForceResults("hostile", HostileMesh(random, 40));
}

TEST_F(QuadTreeQueries, EqualBruteForceOnSplitShells)
{
    const auto jitter = [&](float most) {
        std::uniform_real_distribution<float> offset(-most, most);
        // The braces fix the order of the two draws, u before v; parentheses would leave it open.
        return LargeGrid([&](Point2 uv) { return uv + Point2{offset(random), offset(random)}; });
    };
    ExpectBruteForceResults("regular", LargeGrid(std::identity()));
    ExpectBruteForceResults("crumpled", jitter(0.1f));
    ExpectBruteForceResults("scrambled", jitter(2));
    ExpectBruteForceResults("uneven", LargeGrid([](Point2 uv) { return uv * (uv.x * uv.x * uv.x); }));
    ExpectBruteForceResults("stray corner", LargeGrid(WithAStrayCorner));
    ExpectBruteForceResults("on a line", LargeGrid([](Point2 uv) { return Point2(0.5f, uv.y); }));
    // No split can part elements that coincide, so a tree that insisted on small leaves would
    // never finish.
    ExpectBruteForceResults("on a point", LargeGrid([](Point2) { return Point2(0.5f, 0.5f); }));
}

TEST_F(QuadTreeQueries, AMarqueeInTheNotchOfAConcaveFaceLeavesIt)
{
    // An L of six corners, a quarter of a unit to each step. The line from its first corner to its fourth
    // runs through the notch.
    MeshRecipe recipe;
    for (const Point2 corner : {Point2(2, 1), {1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}}) {
        recipe.points.emplace_back(corner.x, corner.y, 0);
        recipe.uvs.emplace_back(corner.x / 4, corner.y / 4, 0);
    }
    recipe.faces = recipe.uvFaces = {{0, 1, 2, 3, 4, 5}};
    const auto data = Load(recipe);
    UBuffer& picked = (*data->selection)[ElementKind::Face].picked;
    const auto picks = [&](Point2 low, Point2 high) {
        picked.Clear();
        data->shells[0]->quadTree->BoxQueryFaces({low / 4, high / 4});
        return !picked.empty();
    };
    // The box lies wholly in the notch, but the line from (2, 1) to (0, 2) passes through it, at
    // height 1.25 for 1.5 across. Taking that line for a side of the face would pick it wrongly.
    EXPECT_FALSE(picks({1.25f, 1.1f}, {1.75f, 1.4f}));
    EXPECT_TRUE(picks({1.25f, 0.9f}, {1.75f, 1.4f})) << "across the lower arm";
}

TEST_F(QuadTreeQueries, OfferOnlyAPartOfALargeShellEvenWithAVertexFarOut)
{
    const auto data = Load(LargeGrid(WithAStrayCorner));
    for (const ElementKind kind : allElementKinds)
        EXPECT_THAT(data->shells[0]->quadTree->FindNear(kind, {0.9f, 0.1f}, 0.01f).size(),
                    testing::AllOf(testing::Gt(0), testing::Le(QTNode::leafCapacity)));
}

} // namespace
