#include "support/CommandTest.h"
#include "support/ExactShapes.h"
#include "support/UVChecks.h"

#include "operations/unwrap/UnwrapCommands.h"

#include <Eigen/Dense>

#include <numbers>

namespace {

constexpr float pi = std::numbers::pi_v<float>;
const std::vector<std::string> commands = {"PerformARAP", "PerformHarmonicCircle", "PerformHarmonicSquare"};

class Unwrap : public CommandTest
{
protected:
    /// Makes `recipe` the only object, with every face selected.
    INode& Load(const MeshRecipe& recipe)
    {
        scene.Replace({}, NOTIFY_SYSTEM_POST_RESET);
        INode& node = AddPoly(recipe);
        SelectAll(node, SubObjectLevel::Polygon);
        return node;
    }
};

void Flatten(int times)
{
    for (int i = 0; i < times; ++i)
        Call("PerformARAP");
}

MeshRecipe MoveUVs(MeshRecipe mesh, const std::function<Point3(Point3)>& move)
{
    std::ranges::transform(mesh.uvs, mesh.uvs.begin(), move);
    return mesh;
}

MeshRecipe Mirrored(const MeshRecipe& mesh)
{
    return MoveUVs(mesh, [](Point3 uv) { return Point3(-uv.x, uv.y, uv.z); });
}

/// A flat grid with its columns of vertices at `xs`, mapped without distortion.
MeshRecipe FlatColumns(const std::vector<float>& xs)
{
    MeshRecipe mesh = Grid(static_cast<int>(xs.size()) - 1, 4);
    for (std::size_t i = 0; i < mesh.points.size(); ++i) {
        mesh.points[i].x = xs[i % xs.size()];
        mesh.uvs[i] = mesh.points[i] / 4;
    }
    return mesh;
}

/// A flat, undistorted grid whose first row of vertices lies at one point.
MeshRecipe CollapsedRow()
{
    MeshRecipe mesh = Surface(4, 4, [](float s, float t) { return Point3((s - 0.5f) * t, t, 0); });
    mesh.uvs = mesh.points;
    return mesh;
}

/// A flat, undistorted grid whose corner quad lies at one point, and the rest of its first row and column on
/// two lines.
MeshRecipe CollapsedCorner()
{
    MeshRecipe mesh =
        Surface(4, 4, [](float s, float t) { return Point3(std::max(s, 0.25f), std::max(t, 0.25f), 0); });
    mesh.uvs = mesh.points;
    return mesh;
}

/// A flat, undistorted grid with a straight cut of three edges that does not reach its border.
MeshRecipe InnerCut()
{
    MeshRecipe mesh = Grid(5, 4);
    for (const int vertex : {14, 15}) {
        for (const int face : {11, 12, 13})
            std::ranges::replace(mesh.uvFaces[face], vertex, static_cast<int>(mesh.uvs.size()));
        mesh.uvs.push_back(mesh.uvs[vertex]);
    }
    return mesh;
}

/// A flat grid as large as artists' shells get, unevenly spaced and mapped without distortion. Solved through
/// normal equations, which square its condition, it would drift far beyond rounding.
MeshRecipe LargeFlatGrid()
{
    MeshRecipe mesh = Surface(316, 316, [](float s, float t) { return Point3(s * s + s, t + s * t / 4, 0); });
    std::ranges::transform(mesh.points, mesh.uvs.begin(), [](Point3 point) { return point / 2; });
    return mesh;
}

/// A flat, undistorted grid with a U-shaped hole, which a fan of triangles would not fill without overlap.
MeshRecipe ConcaveHole()
{
    MeshRecipe mesh = Grid(5, 5);
    for (const int face : {18, 16, 13, 11, 8, 7, 6})
        mesh.RemoveFace(face);
    return mesh;
}

/// One triangle, mapped without distortion: each of its vertices lies on the border.
MeshRecipe LoneTriangle()
{
    MeshRecipe mesh{{{0, 0, 0}, {2, 0, 0}, {0.5f, 1.5f, 0}}, {}, {{0, 1, 2}}, {{0, 1, 2}}};
    std::ranges::transform(mesh.points, std::back_inserter(mesh.uvs),
                           [](Point3 point) { return point / 4 + Point3(0.1f, 0.2f, 0); });
    return mesh;
}

MeshRecipe Bump()
{
    return Surface(6, 5,
                   [](float s, float t) { return Point3(s * s + s, t, std::sin(pi * s) * t * (1 - t)); });
}

/// A closed box as one shell, mapped from above.
MeshRecipe ClosedBox()
{
    MeshRecipe mesh = Box();
    mesh.uvFaces = mesh.faces;
    mesh.uvs = mesh.points;
    return mesh;
}

UVBox BoundsOf(const MNMap& map)
{
    UVBox box;
    for (const UVVert& uv : map.v)
        box.Add(uv.XY());
    return box;
}

/// The farthest that a UV lies from where it is expected, as a share of the map's size.
float WorstError(const MNMap& map, const std::vector<Point3>& expected)
{
    float worst = 0;
    for (int i = 0; i < map.VNum(); ++i)
        worst = std::max(worst, Length(map.v[i] - expected.at(i)));
    const UVBox box = BoundsOf(map);
    return worst / std::max(box.Width(), box.Height());
}

/// By how much the most stretched edge outdoes the least; 0 when all have their 3D lengths, up to one scale.
float Distortion(INode& node)
{
    const MNMesh& mesh = MeshOf(node);
    const MNMap& map = MapOf(node);
    std::vector<float> stretches;
    for (int face = 0; face < mesh.FNum(); ++face)
        for (int corner = 0; corner < mesh.f[face].Degree(); ++corner) {
            const int next = mesh.f[face].NextCorner(corner);
            stretches.push_back(Length(map.v[map.f[face].tv[corner]] - map.v[map.f[face].tv[next]]) /
                                Length(mesh.P(mesh.f[face].vtx[corner]) - mesh.P(mesh.f[face].vtx[next])));
        }
    return std::ranges::max(stretches) / std::ranges::min(stretches) - 1;
}

TEST_F(Unwrap, FlattenLeavesAnUndistortedShellWhereItIs)
{
    const std::vector<std::pair<std::string, MeshRecipe>> shells = {
        {"plain", Grid(40, 30).PlaceUVs(0.5f, {3, -2})},
        {"large", LargeFlatGrid()},
        {"slivers", FlatColumns({0, 1, 1.0001f, 2, 3})},
        {"loop of no width", FlatColumns({0, 1, 1, 2, 3})},
        {"collapsed row", CollapsedRow()},
        {"collapsed corner", CollapsedCorner()},
        {"straight cut", InnerCut()},
        {"holes", Grid(5, 3).RemoveFace(8).RemoveFace(6)},
        {"hole that touches the border", Grid(4, 4).RemoveFace(6).RemoveFace(1)},
        {"concave hole", ConcaveHole()},
        {"single triangle", LoneTriangle()},
        {"mirrored", Mirrored(Grid(4, 3))},
    };
    for (const auto& [name, recipe] : shells) {
        SCOPED_TRACE(name);
        // A w shows that the shell was solved rather than refused.
        INode& node = Load(MoveUVs(recipe, [](Point3 uv) { return uv + Point3(0, 0, 1); }));
        Flatten(1);
        EXPECT_LT(WorstError(MapOf(node), recipe.uvs), 1e-4f);
    }
}

/// A bump of triangles whose UVs are sheared and bent: far enough from an unfolding that every iteration
/// still moves them. Their w is for the flatten to clear.
MeshRecipe DistortedTriangles()
{
    MeshRecipe mesh =
        Surface(4, 3, [](float s, float t) { return Point3(s * s + s, t, std::sin(pi * s) * t * (1 - t)); });
    std::vector<std::vector<int>> triangles;
    for (const std::vector<int>& quad : mesh.faces)
        triangles.insert(triangles.end(), {{quad[0], quad[1], quad[2]}, {quad[0], quad[2], quad[3]}});
    mesh.faces = mesh.uvFaces = triangles;
    return MoveUVs(mesh,
                   [](Point3 uv) { return Point3(uv.x + 0.3f * uv.y * uv.y, uv.y + 0.2f * uv.x, 0.5f); });
}

/// Two local/global iterations with cotangent weights, done densely and from scratch, then scaled to `area`
/// and centred by their box on `centre`.
std::vector<Point3> ReferenceFlatten(const MeshRecipe& mesh, float area, Point2 centre)
{
    using Eigen::Matrix2d, Eigen::Vector2d, Eigen::Vector3d;
    const auto n = static_cast<int>(mesh.points.size());
    const auto point = [&](int i) { return Vector3d(mesh.points[i].x, mesh.points[i].y, mesh.points[i].z); };
    // Per triangle: the cotangent at each corner, and the corners laid flat with their lengths and angles.
    std::vector<Vector3d> cotangents;
    std::vector<std::array<Vector2d, 3>> frames;
    Eigen::MatrixXd laplacian = Eigen::MatrixXd::Zero(n, n);
    for (const std::vector<int>& corners : mesh.faces) {
        Vector3d cot;
        for (int k = 0; k < 3; ++k) {
            const Vector3d a = point(corners[(k + 1) % 3]) - point(corners[k]);
            const Vector3d b = point(corners[(k + 2) % 3]) - point(corners[k]);
            cot[k] = a.dot(b) / a.cross(b).norm();
            const int i = corners[(k + 1) % 3], j = corners[(k + 2) % 3];
            laplacian(i, j) -= cot[k];
            laplacian(j, i) -= cot[k];
            laplacian(i, i) += cot[k];
            laplacian(j, j) += cot[k];
        }
        cotangents.push_back(cot);
        const Vector3d side = point(corners[1]) - point(corners[0]);
        const Vector3d other = point(corners[2]) - point(corners[0]);
        const double along = side.dot(other) / side.norm();
        frames.push_back({Vector2d(0, 0), Vector2d(side.norm(), 0),
                          Vector2d(along, std::sqrt(other.squaredNorm() - along * along))});
    }
    laplacian.row(0).setZero();
    laplacian(0, 0) = 1;
    const Eigen::PartialPivLU<Eigen::MatrixXd> solver(laplacian);

    Eigen::MatrixX2d layout(n, 2);
    for (int i = 0; i < n; ++i)
        layout.row(i) << mesh.uvs[i].x, mesh.uvs[i].y;
    for (int iteration = 0; iteration < 2; ++iteration) {
        Eigen::MatrixX2d rhs = Eigen::MatrixX2d::Zero(n, 2);
        for (std::size_t t = 0; t < mesh.faces.size(); ++t) {
            const std::vector<int>& corners = mesh.faces[t];
            Matrix2d covariance = Matrix2d::Zero();
            for (int k = 0; k < 3; ++k) {
                const int i = (k + 1) % 3, j = (k + 2) % 3;
                const Vector2d mapped = (layout.row(corners[i]) - layout.row(corners[j])).transpose();
                covariance += cotangents[t][k] * mapped * (frames[t][i] - frames[t][j]).transpose();
            }
            const Eigen::JacobiSVD<Matrix2d> svd(covariance, Eigen::ComputeFullU | Eigen::ComputeFullV);
            Matrix2d rotation = svd.matrixU() * svd.matrixV().transpose();
            if (rotation.determinant() < 0)
                rotation =
                    svd.matrixU() * Eigen::DiagonalMatrix<double, 2>(1, -1) * svd.matrixV().transpose();
            for (int k = 0; k < 3; ++k) {
                const int i = (k + 1) % 3, j = (k + 2) % 3;
                const Vector2d wanted = cotangents[t][k] * rotation * (frames[t][i] - frames[t][j]);
                rhs.row(corners[i]) += wanted.transpose();
                rhs.row(corners[j]) -= wanted.transpose();
            }
        }
        rhs.row(0).setZero();
        layout = solver.solve(rhs);
    }

    double layoutArea = 0;
    for (const std::vector<int>& corners : mesh.faces) {
        const Vector2d a = (layout.row(corners[1]) - layout.row(corners[0])).transpose();
        const Vector2d b = (layout.row(corners[2]) - layout.row(corners[0])).transpose();
        layoutArea += std::abs(a.x() * b.y() - a.y() * b.x()) / 2;
    }
    layout *= std::sqrt(area / layoutArea);
    const Eigen::RowVector2d middle = (layout.colwise().minCoeff() + layout.colwise().maxCoeff()) / 2;
    std::vector<Point3> uvs;
    for (int i = 0; i < n; ++i)
        uvs.emplace_back(layout(i, 0) - middle.x() + centre.x, layout(i, 1) - middle.y() + centre.y, 0);
    return uvs;
}

TEST_F(Unwrap, OneFlattenIsTwoIterationsWithCotangentWeights)
{
    const MeshRecipe recipe = DistortedTriangles();
    INode& node = Load(recipe);
    const auto data = CreateUVClusterData(&node, 1);
    UVCluster& shell = *data->shells[0];
    const std::vector<Point3> expected = ReferenceFlatten(recipe, shell.uvArea, shell.bounds.Centre());
    ASSERT_TRUE(shell.FlattenCluster(false));
    EXPECT_LT(WorstError(MapOf(node), expected), 1e-6f);
}

TEST_F(Unwrap, TheFacesThatFillHolesCountInTheFlattenedArea)
{
    // Two holes of one quad each in 15: the undistorted shell shrinks until it and its holes take its own
    // area.
    const MeshRecipe recipe = Grid(5, 3).RemoveFace(8).RemoveFace(6);
    INode& node = Load(recipe);
    const auto data = CreateUVClusterData(&node, 1);
    UVCluster& shell = *data->shells[0];
    const Point3 centre(shell.bounds.Centre().x, shell.bounds.Centre().y, 0);
    ASSERT_TRUE(shell.FlattenCluster(false));
    std::vector<Point3> expected;
    for (const Point3& uv : recipe.uvs)
        expected.push_back(centre + (uv - centre) * std::sqrt(13.f / 15));
    EXPECT_LT(WorstError(MapOf(node), expected), 1e-5f);
}

void ExpectToUnfold(INode& node, const std::string& pull)
{
    SCOPED_TRACE(pull);
    Call(pull);
    ASSERT_GT(Distortion(node), 0.1f);
    Flatten(20);
    EXPECT_LT(Distortion(node), 0.01f);
    EXPECT_EQ(CountFolds(node), 0);
}

TEST_F(Unwrap, PullAndRepeatedFlattensUnrollACutCylinder)
{
    ExpectToUnfold(Load(CutTube(24, 8)), "PerformHarmonicCircle");
    ExpectToUnfold(Load(CutTube(24, 8)), "PerformHarmonicSquare");
}

TEST_F(Unwrap, AClosedBoxUnfoldsOnceItIsBrokenAlongItsEdges)
{
    INode& node = Load(ClosedBox());
    std::vector<int> seams;
    for (const auto& [a, b] : {std::pair(0, 4), {1, 5}, {2, 6}, {3, 7}, {4, 6}, {6, 7}, {7, 5}})
        seams.push_back(EdgeBetween(MeshOf(node), a, b));
    Select(node, SubObjectLevel::Edge, seams);
    Call("BreakEdges");
    ExpectToUnfold(node, "PerformHarmonicCircle");
}

TEST_F(Unwrap, AShellWithoutUVAreaNeedsAPullAndKeepsItsWidth)
{
    INode& node = Load(
        MoveUVs(CutTube(12, 4), [](Point3 uv) { return Point3(uv.x + uv.y, (uv.x + uv.y) / 3, 0.25f); }));
    const MNMap before = MapOf(node);
    Flatten(1);
    EXPECT_EQ(MapOf(node), before);

    Call("PerformHarmonicSquare");
    EXPECT_NEAR(BoundsOf(MapOf(node)).Width(), 2, 1e-5f);
    ExpectToUnfold(node, "PerformHarmonicCircle");
}

TEST_F(Unwrap, AMirroredShellUnfoldsToTheMirrorImage)
{
    INode& node = Load(Bump());
    Flatten(1);
    MeshRecipe flattened = Bump();
    flattened.uvs = {MapOf(node).v.begin(), MapOf(node).v.end()};

    INode& mirrored = Load(Mirrored(Bump()));
    Flatten(1);
    EXPECT_LT(WorstError(MapOf(mirrored), Mirrored(flattened).uvs), 1e-6f);
}

/// A strip of four quads whose UVs fold back and forth like an accordion, so that the signed areas of its
/// faces cancel exactly.
MeshRecipe Accordion()
{
    MeshRecipe mesh = Grid(4, 1);
    const std::vector<float> xs = {0, 1, 3, 6, 8}, us = {0, 1, -1, 2, 0};
    for (std::size_t i = 0; i < mesh.points.size(); ++i) {
        mesh.points[i].x = xs[i % xs.size()];
        mesh.uvs[i] = Point3(us[i % us.size()], mesh.points[i].y, 0);
    }
    return mesh;
}

TEST_F(Unwrap, AShellFoldedToNoSignedAreaUnfoldsTheRightWayRound)
{
    INode& node = Load(Accordion());
    ASSERT_EQ(ShellMeasures(node, 0).signedArea, 0);
    Flatten(10);
    const MNMesh& mesh = MeshOf(node);
    const MNMap& map = MapOf(node);
    for (int face = 0; face < mesh.FNum(); ++face) {
        SCOPED_TRACE(face);
        // Its own corners in the order of the 3D face, which winds counter-clockwise.
        const Point3 a = map.v[map.f[face].tv[0]], b = map.v[map.f[face].tv[1]], c = map.v[map.f[face].tv[2]];
        const float signedArea = (b - a).x * (c - a).y - (b - a).y * (c - a).x;
        const float area3D = mesh.P(mesh.f[face].vtx[1]).x - mesh.P(mesh.f[face].vtx[0]).x;
        EXPECT_NEAR(signedArea / area3D, 1, 0.1f)
            << "the face reads the right way round, near its size in 3D";
    }
}

TEST_F(Unwrap, PullToTheCircleFoldsNoTriangle)
{
    std::vector<NamedMesh> meshes = {{"Bump", Mirrored(Bump()), 1},
                                     {"Holes", Bump().RemoveFace(16).RemoveFace(7), 1},
                                     {"TouchingHole", Bump().RemoveFace(7).RemoveFace(0), 1}};
    std::ranges::copy_if(SmallMeshes(), std::back_inserter(meshes),
                         [](const NamedMesh& mesh) { return mesh.name != "BowTie"; });
    for (const NamedMesh& mesh : meshes) {
        INode& node = Load(mesh.recipe);
        Call("PerformHarmonicCircle");
        EXPECT_EQ(CountFolds(node), 0) << mesh.name;
    }
}

TEST_F(Unwrap, PullSpacesTheBorderByLengthAndAveragesTheRest)
{
    // The border is 16 long. Vertex 0 starts it, and takes the angle at which its own edge ends.
    const MeshRecipe recipe = FlatColumns({0, 0.5f, 4});
    const std::vector<std::pair<int, float>> walked = {{0, 0.5f}, {1, 4}, {2, 5}, {14, 11.5f}, {3, 16}};
    for (const bool square : {false, true}) {
        const MNMap& map = MapOf(Load(recipe));
        Call(square ? "PerformHarmonicSquare" : "PerformHarmonicCircle");

        const Point2 centre(0.5f, 0.5f);
        const float radius = map.v[3].x - centre.x;
        for (const auto& [vertex, length] : walked) {
            Point2 direction(std::cos(length * pi / 8), std::sin(length * pi / 8));
            if (square)
                direction = direction / std::max(std::abs(direction.x), std::abs(direction.y));
            EXPECT_LT(Length(map.v[vertex].XY() - centre - direction * radius), 1e-5f) << vertex;
        }
        Point3 sum;
        for (const int neighbour : {3, 4, 6, 8, 10, 11})
            sum += map.v[neighbour];
        EXPECT_LT(Length(map.v[7] - sum / 6), 1e-6f);
    }
}

TEST_F(Unwrap, OnlyTheLongestBorderStaysOpen)
{
    // Tubes with no seam, whose rings of 8 vertices widen by `flare` from the first to the last. Of two ends
    // of equal length, the first stays open.
    for (const auto& [flare, open, closed] : {std::tuple(1.f, 16, 0), {-0.25f, 0, 16}, {0.f, 0, 16}}) {
        SCOPED_TRACE(flare);
        MeshRecipe tube = CutTube(8, 2);
        for (Point3& point : tube.points)
            point.SetXY(point.XY() * (1 + flare * point.z));
        tube.uvFaces = tube.faces;
        tube.uvs = tube.points;
        INode& node = Load(tube);
        Call("PerformHarmonicCircle");

        const MNMap& map = MapOf(node);
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(Length(map.v[open + i]), Length(map.v[open]), 1e-5f);
            EXPECT_LT(Length(map.v[closed + i]), Length(map.v[open]) / 2);
        }
    }
}

TEST_F(Unwrap, GuessHorizontalLaysTheShellAlongU)
{
    settings.guessHorizontal = true;
    // The longest edge, from vertex 0 to 1, runs along the first shell, and across the second, which needs
    // the quarter turn. The third is as tall as wide, and is not turned. Each starts pointing up to the
    // right, and up to the left.
    const std::vector<std::pair<float, Point2>> shells = {{8, {1, 0}}, {2, {0, 1}}, {4, {1, 0}}};
    for (const Point2 tilt : {Point2(0.6f, 0.8f), Point2(-0.8f, 0.6f)})
        for (const auto& [width, longestEdge] : shells) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", tilt " << tilt.x);
            const auto turn = [&](Point3 uv) {
                return Point3(tilt.x * uv.x - tilt.y * uv.y, tilt.y * uv.x + tilt.x * uv.y, 0);
            };
            const MNMap& map = MapOf(Load(MoveUVs(FlatColumns({0, width}), turn)));
            Flatten(1);
            EXPECT_LT(Length(Normalize(map.v[1].XY() - map.v[0].XY()) - longestEdge), 1e-5f);
            EXPECT_NEAR(BoundsOf(map).Width() / BoundsOf(map).Height(),
                        std::max(width, 4.f) / std::min(width, 4.f), 1e-5f);
        }
    // The pulls put the longest edge on a short arc of the circle, which leaves the outline taller than wide
    // until its quarter turn, and on the top of the square, pointing to the left until its half turn.
    for (const auto& [pull, longestEdge] :
         {std::pair("PerformHarmonicCircle", Point2(0, 1)), {"PerformHarmonicSquare", Point2(1, 0)}}) {
        SCOPED_TRACE(pull);
        const MNMap& map = MapOf(Load(FlatColumns({0, 8})));
        Call(pull);
        EXPECT_LT(Length(Normalize(map.v[1].XY() - map.v[0].XY()) - longestEdge), 1e-5f);
        EXPECT_LE(BoundsOf(map).Height(), BoundsOf(map).Width());
    }
}

TEST_F(Unwrap, GuessHorizontalKeepsAShellWhoseLongestEdgeIsPulledToAPoint)
{
    // A triangle written as a quad that passes its second point twice, as a weld in another program leaves
    // it, with a map vertex for each corner. The pull puts each border vertex at the end of its own edge, so
    // the ends of the longest edge, which the edge of no length between the doubled corners follows, land on
    // one point.
    const MeshRecipe recipe{{{0, 1.7f, 0}, {2.3f, 0, 0}, {0, 0, 0.9f}},
                            {{0.93f, 0.41f, 0}, {0.83f, 0.21f, 0}, {0.71f, 0.18f, 0}, {0.1f, 0.87f, 0}},
                            {{0, 1, 1, 2}},
                            {{0, 1, 2, 3}}};
    settings.guessHorizontal = true;
    for (const char* pull : {"PerformHarmonicCircle", "PerformHarmonicSquare"}) {
        SCOPED_TRACE(pull);
        INode& node = Load(recipe);
        const double area = std::abs(ShellMeasures(node, 0).signedArea);
        Call(pull);
        const MNMap& map = MapOf(node);
        EXPECT_EQ(map.v[0], map.v[1]) << "the longest edge has no length in the layout";
        EXPECT_NEAR(std::abs(ShellMeasures(node, 0).signedArea), area, 1e-4 * area)
            << "the shell keeps its area, rather than shrinking to its centre";
    }
}

TEST_F(Unwrap, ThePublishedCommandsPassGuessHorizontal)
{
    const std::function<void(const ClusterDataList&, bool)> solves[] = {
        [](const ClusterDataList& objects, bool guess) { PerformARAP(objects, guess); },
        [](const ClusterDataList& objects, bool guess) {
            PerformHarmonic(objects, guess, PullShape::Circle);
        },
        [](const ClusterDataList& objects, bool guess) {
            PerformHarmonic(objects, guess, PullShape::Square);
        },
    };
    const MeshRecipe tilted = MoveUVs(FlatColumns({0, 1, 3, 8}), [](Point3 uv) {
        return Point3(0.6f * uv.x - 0.8f * uv.y, 0.8f * uv.x + 0.6f * uv.y, 0);
    });
    for (std::size_t i = 0; i < commands.size(); ++i) {
        std::vector<MNMap> results;
        for (const bool guess : {true, false}) {
            SCOPED_TRACE(commands[i] + (guess ? " guessing" : ""));
            settings.guessHorizontal = guess;
            INode& node = Load(tilted);
            Call(commands[i]);
            results.push_back(MapOf(node));

            settings.guessHorizontal = !guess;
            INode& direct = Load(tilted);
            const auto data = CreateUVClusterData(&direct, 1);
            solves[i]({data.get()}, guess);
            EXPECT_EQ(MapOf(direct), results.back());
        }
        EXPECT_FALSE(results[0] == results[1]) << commands[i] << " turns the same either way";
    }
}

TEST_F(Unwrap, CommandsKeepTexelDensityAndCanBeUndone)
{
    for (const NamedMesh& mesh : SmallMeshes())
        for (const std::string& command : commands) {
            SCOPED_TRACE(mesh.name + " " + command);
            INode& node = Load(mesh.recipe);
            const auto data = CreateUVClusterData(&node, 1);
            const UVCluster& shell = *data->shells.back();
            Select(node, SubObjectLevel::Polygon, {shell.faces[0]});
            const float density = shell.GetTexelDensity(512);
            ExpectUndoable(node, command == "PerformARAP" ? "Flatten UV" : "Pull UV", [&] { Call(command); });
            EXPECT_NEAR(shell.GetTexelDensity(512) / density, 1, 1e-5f);
        }
}

TEST_F(Unwrap, SolvesTheSelectedShellsOfOneObjectOrAllOfSeveral)
{
    const MeshRecipe recipe = Bump().Append(Bump());
    for (const std::string& command : commands) {
        INode& node = Load(recipe);
        const MNMap& map = MapOf(node);
        Select(node, SubObjectLevel::Vertex, {});
        const MeshState unselected(node);
        ExpectUndoable(node, command == "PerformARAP" ? "Flatten UV" : "Pull UV", [&] { Call(command); });
        EXPECT_EQ(MeshState(node), unselected);

        Select(node, SubObjectLevel::Vertex, {0});
        Call(command);
        EXPECT_NE(map.v[1], recipe.uvs[1]);
        EXPECT_EQ(map.v.back(), recipe.uvs.back());

        const MNMap& other = MapOf(AddPoly(recipe, "Other"));
        Call(command);
        EXPECT_NE(map.v.back(), recipe.uvs.back());
        EXPECT_NE(other.v.back(), recipe.uvs.back());
    }
}

TEST_F(Unwrap, AShellThatCannotBeSolvedIsLeftExactlyAsItWas)
{
    const std::vector<std::pair<std::string, MeshRecipe>> shells = {
        {"closed", ClosedBox()},
        {"UVs at a point", Bump().PlaceUVs(0, {0.3f, 0.3f})},
        {"mesh at a point", Surface(3, 3, [](float, float) { return Point3(1, 2, 3); })},
        {"UV area beyond a float", Bump().PlaceUVs(1e30f, {})},
    };
    for (const auto& [name, recipe] : shells)
        for (const std::string& command : commands) {
            INode& node = Load(MoveUVs(recipe, [](Point3 uv) { return uv + Point3(0, 0, 0.25f); }));
            const MNMap before = MapOf(node);
            Call(command);
            EXPECT_EQ(MapOf(node), before) << name << " " << command;
        }
}

TEST_F(Unwrap, AKeptSolverStartsFromWhateverTheUVsAreNow)
{
    INode& node = Load(Bump());
    MNMap& map = MapOf(node);
    const auto kept = CreateUVClusterData(&node, 1);
    PerformHarmonic({kept.get()}, false, PullShape::Circle);
    PerformARAP({kept.get()}, false);
    const UVUnwrapSolver* solver = kept->shells[0]->solver.get();

    Undo();
    for (UVVert& uv : map.v)
        uv = {5 - 2 * uv.x, 3 * uv.y, 0};
    PerformARAP({kept.get()}, false);
    EXPECT_EQ(kept->shells[0]->solver.get(), solver);
    const MNMap fromKeptSolver = map;

    Undo();
    Flatten(1);
    EXPECT_EQ(map, fromKeptSolver);

    PerformHarmonic({kept.get()}, false, PullShape::Circle);
    EXPECT_NE(kept->shells[0]->solver.get(), solver);
}

TEST_F(Unwrap, AShellTakesItsShapeFromItsOwnFacesWhenAnotherSharesItsUVs)
{
    // The flat grid comes first or last, so that the other shell's vertices come before or after its own.
    for (const bool gridFirst : {true, false}) {
        SCOPED_TRACE(gridFirst);
        MeshRecipe recipe = gridFirst ? Grid(6, 5).Append(Bump()) : Bump().Append(Grid(6, 5));
        const int grid = gridFirst ? 0 : 30;
        std::copy_n(recipe.uvFaces.begin() + grid, 30, recipe.uvFaces.begin() + (30 - grid));
        // A w shows that the shell was solved rather than refused; the other shell's own UVs are unused.
        const MeshRecipe moved = MoveUVs(recipe, [](Point3 uv) { return uv + Point3(0, 0, 1); });
        std::vector<Point3> expected = moved.uvs;
        for (const std::vector<int>& face : recipe.uvFaces)
            for (const int uv : face)
                expected[uv] = recipe.uvs[uv];
        INode& node = Load(moved);
        Select(node, SubObjectLevel::Polygon, {grid});
        Flatten(1);
        EXPECT_LT(WorstError(MapOf(node), expected), 1e-4f);
    }
}

/// Three quads in a row, listed from the right, whose UV vertex 0 stands for point 0 in the left quad and for
/// point 2 in the other two.
MeshRecipe OneUVForTwoPoints()
{
    MeshRecipe mesh;
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0.5f}, {3, 0, 0},
                   {0, 1, 0}, {1, 1, 0}, {2, 1, 0.5f}, {3, 1, 0}};
    mesh.uvs = {{0.9f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.8f, 0.2f, 0}, {0.1f, 0.9f, 0},
                {0.2f, 0.9f, 0}, {0.8f, 0.9f, 0}, {0.9f, 0.9f, 0}};
    mesh.faces = {{2, 3, 7, 6}, {0, 1, 5, 4}, {1, 2, 6, 5}};
    mesh.uvFaces = {{0, 2, 6, 5}, {0, 1, 4, 3}, {1, 0, 5, 4}};
    return mesh;
}

TEST_F(Unwrap, AUVVertexOfTwoPointsIsLaidOutFromThePointThatItsTableGivesInAnyFaceOrder)
{
    std::vector<int> order = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::PrintToString(order));
        const MeshRecipe given = OneUVForTwoPoints();
        MeshRecipe mesh = given;
        for (int i = 0; i < 3; ++i) {
            mesh.faces[i] = given.faces[order[i]];
            mesh.uvFaces[i] = given.uvFaces[order[i]];
        }
        INode& node = Load(mesh);
        const int tablePoint = CreateUVClusterData(&node, 1)->UvVertMapVert[0];
        Call("PerformHarmonicCircle");
        // In the order given the left quad, which holds point 0, is reached after the others.
        if (std::ranges::is_sorted(order)) {
            EXPECT_EQ(tablePoint, 2);
            EXPECT_THAT(MapOf(node).v[0].XY(), IsNear(Point2(0.8756f, 0.9921f)));
        }

        // The layout is the one where both points lie where the table's lies.
        MeshRecipe joined = mesh;
        joined.points[0] = joined.points[2] = mesh.points[tablePoint];
        const std::vector<Point3> expected(MapOf(node).v.begin(), MapOf(node).v.end());
        INode& same = Load(joined);
        Call("PerformHarmonicCircle");
        EXPECT_LT(WorstError(MapOf(same), expected), 1e-5f);
    } while (std::ranges::next_permutation(order).found);
}

TEST_F(Unwrap, HostileMeshesKeepFiniteUVs)
{
    std::mt19937 random(1);
    for (int round = 0; round < 200; ++round) {
        INode& node = Load(HostileMesh(random, 1 + round % 40));
        settings.guessHorizontal = round % 2 == 0;
        for (int i = 0; i < 3; ++i) {
            Call(commands[(round + i) % 3]);
            ASSERT_TRUE(HasFiniteUVs(node)) << "round " << round;
        }
    }
}

} // namespace
