/*
 * Builds polygon meshes with UVs in channel 1 from plain lists. The generators fill a recipe, its
 * chained methods change it in place, and the build methods turn it into a mesh without changing
 * it. In a recipe `faces` and `uvFaces` run in parallel, with equal numbers of corners, while
 * points and UVs are indexed apart, so that a seam can give one point several UVs.
 */
#include "support/MeshBuilders.h"

#include <map>
#include <numbers>
#include <utility>

namespace {

constexpr float fullTurn = 2 * std::numbers::pi_v<float>;

int SizeOf(const auto& list)
{
    return static_cast<int>(list.size());
}

// With 4 points already there, the face {0, 1, 3, 2} is added as {4, 5, 7, 6}. The two lists must
// be different ones, since adding to `faces` can move the elements that the loop reads.
void AppendShifted(std::vector<std::vector<int>>& faces, const std::vector<std::vector<int>>& more, int shift)
{
    for (const std::vector<int>& face : more)
        for (int& index : faces.emplace_back(face))
            index += shift;
}

/// Two quads that touch at one vertex and share the map vertex there.
MeshRecipe BowTie()
{
    // The higher index goes first, because a removal shifts the later faces down. Faces 0 and 3
    // are left, which meet at vertex 4 in the middle.
    return Grid(2, 2).RemoveFace(2).RemoveFace(1);
}

/// A flat grid with one column of faces ten thousand times longer than wide.
MeshRecipe Slivers()
{
    MeshRecipe mesh = Grid(3, 3);
    // Moves the points at x = 2 to 1.0001, so the faces between them and x = 1 are 0.0001 wide and
    // 1 high. The UVs come from the moved points and are as thin.
    for (int i = 0; i < SizeOf(mesh.points); ++i) {
        if (i % 4 == 2)
            mesh.points[i].x = 1.0001f;
        mesh.uvs[i] = mesh.points[i] / 3;
    }
    return mesh;
}

} // namespace

MeshRecipe& MeshRecipe::Append(const MeshRecipe& other)
{
    // The faces go first, because the sizes before the insertions are the shifts.
    AppendShifted(faces, other.faces, SizeOf(points));
    AppendShifted(uvFaces, other.uvFaces, SizeOf(uvs));
    points.insert(points.end(), other.points.begin(), other.points.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    return *this;
}

MeshRecipe& MeshRecipe::PlaceUVs(float scale, Point2 offset)
{
    for (Point3& uv : uvs)
        uv.SetXY(uv.XY() * scale + offset);
    return *this;
}

MeshRecipe& MeshRecipe::Detach(const std::vector<int>& cutFaces, Point2 offset)
{
    // Maps a UV index to its copy, so that the cut faces still share UVs among themselves while
    // the others keep the originals. A face must be listed only once, or its UVs are copied and
    // moved again.
    std::map<int, int> copies;
    for (const int face : cutFaces)
        for (int& uv : uvFaces[face]) {
            // The current size is the index that push_back gives the new copy.
            const auto [copy, isNew] = copies.try_emplace(uv, SizeOf(uvs));
            if (isNew)
                uvs.push_back(uvs[uv] + Point3(offset.x, offset.y, 0));
            uv = copy->second;
        }
    return *this;
}

MeshRecipe& MeshRecipe::RemoveFace(int face)
{
    // Points and UVs that lose their last face stay in the lists, so the indices of the other
    // faces hold.
    faces.erase(faces.begin() + face);
    uvFaces.erase(uvFaces.begin() + face);
    return *this;
}

MNMesh MeshRecipe::BuildWithoutEdges() const
{
    MNMesh mesh;
    mesh.setNumVerts(SizeOf(points));
    mesh.setNumFaces(SizeOf(faces));
    for (int i = 0; i < mesh.VNum(); ++i)
        mesh.v[i].p = points[i];
    for (int i = 0; i < mesh.FNum(); ++i)
        mesh.f[i].MakePoly(faces[i]);

    mesh.InitMap(1);
    MNMap& map = *mesh.M(1);
    map.v = {uvs.begin(), uvs.end()};
    map.setNumFaces(SizeOf(uvFaces));
    for (int i = 0; i < map.FNum(); ++i)
        map.f[i].MakePoly(uvFaces[i]);
    return mesh;
}

MNMesh MeshRecipe::Build() const
{
    MNMesh mesh = BuildWithoutEdges();
    mesh.FillInMesh();
    return mesh;
}

MeshRecipe Grid(int columns, int rows)
{
    MeshRecipe mesh;
    // One divisor for both axes keeps the quads square in UV: a grid of 4 by 2 reaches (1, 0.5).
    const auto longerSide = static_cast<float>(std::max(columns, rows));
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            mesh.points.emplace_back(x, y, 0);
            mesh.uvs.push_back(mesh.points.back() / longerSide);
            // Points are numbered row by row, with columns + 1 in a row. The corners run
            // counter-clockwise, so the first face of a grid of 2 by 1 is {0, 1, 4, 3}.
            const int corner = y * (columns + 1) + x;
            if (x < columns && y < rows)
                mesh.faces.push_back({corner, corner + 1, corner + columns + 2, corner + columns + 1});
        }
    mesh.uvFaces = mesh.faces;
    return mesh;
}

MeshRecipe Surface(int columns, int rows, const std::function<Point3(float, float)>& surface)
{
    MeshRecipe mesh = Grid(columns, rows);
    // The function gets shares from 0 to 1 along both axes, so neither count may be 0. The UVs
    // stay those of the flat grid.
    for (Point3& point : mesh.points)
        point = surface(point.x / static_cast<float>(columns), point.y / static_cast<float>(rows));
    return mesh;
}

MeshRecipe Box()
{
    MeshRecipe mesh;
    // The bits of i are x, y and z from the lowest up, so point 6 is (0, 1, 1). The faces below
    // run counter-clockwise as seen from outside.
    for (int i = 0; i < 8; ++i)
        mesh.points.emplace_back(i & 1, (i >> 1) & 1, i >> 2);
    mesh.faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};
    for (int side = 0; side < 6; ++side) {
        // Squares of 0.25 in three columns and two rows, at steps of 0.3125, which leaves gaps of
        // 0.0625. Side 4 starts at (0.3125, 0.3125). No two sides share a UV.
        const Point3 origin = Point3(side % 3, side < 3 ? 0 : 1, 0) * 0.3125f;
        for (const Point3 corner : {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 1, 0), Point3(0, 1, 0)})
            mesh.uvs.push_back(origin + corner * 0.25f);
        mesh.uvFaces.push_back({4 * side, 4 * side + 1, 4 * side + 2, 4 * side + 3});
    }
    return mesh;
}

MeshRecipe CutTube(int around, int along)
{
    MeshRecipe mesh = Surface(around, along, [](float s, float t) { return Point3(s, t, 0); });
    // The flat points become the UVs, and the exchange leaves `points` empty for those of the
    // tube.
    mesh.uvs = std::exchange(mesh.points, {});
    // The last column of UVs lies at the same angle as the first and gets no point, so the tube is
    // closed in space and cut open in UV.
    for (int i = 0; i < SizeOf(mesh.uvs); ++i)
        if (const Point3 uv = mesh.uvs[i]; i % (around + 1) != around)
            mesh.points.emplace_back(std::cos(uv.x * fullTurn), std::sin(uv.x * fullTurn), 2 * uv.y);
    // Takes an index from rows of around + 1 to rows of `around`, and the last column to the
    // first. With 8 around, 17 is row 1, column 8, and becomes 8. The UV faces keep the old
    // indices.
    for (std::vector<int>& face : mesh.faces)
        for (int& vertex : face)
            vertex = vertex / (around + 1) * around + vertex % (around + 1) % around;
    return mesh;
}

MeshRecipe Pole(int triangles)
{
    MeshRecipe mesh;
    mesh.points.emplace_back(0, 0, 0.3f);
    for (int i = 0; i < triangles; ++i) {
        const float angle = fullTurn * static_cast<float>(i) / static_cast<float>(triangles);
        mesh.points.emplace_back(std::cos(angle), std::sin(angle), 0);
        // The remainder joins the last triangle to the first: with 5 triangles it is {0, 5, 1}.
        mesh.faces.push_back({0, i + 1, (i + 1) % triangles + 1});
    }
    // Seen from above, the circle of radius 1 becomes one of radius 0.5 round (0.5, 0.5); the
    // height of the middle point is dropped.
    for (const Point3& point : mesh.points)
        mesh.uvs.emplace_back(0.5f + point.x / 2, 0.5f + point.y / 2, 0);
    mesh.uvFaces = mesh.faces;
    return mesh;
}

MeshRecipe TurnedL(int quarterTurns)
{
    MeshRecipe mesh;
    mesh.points = {{3, 0, 0}, {4, 0, 0}, {4, 1, 0}, {3, 1, 0}, {2, 0, 0}, {2, 1, 0}, {1, 0, 0}, {1, 1, 0},
                   {0, 0, 0}, {0, 1, 0}, {1, 2, 0}, {0, 2, 0}, {1, 3, 0}, {0, 3, 0}, {1, 4, 0}, {0, 4, 0}};
    mesh.uvs = {{0.744975f, 0.462132f, 0}, {0.815685f, 0.532843f, 0}, {0.744975f, 0.603553f, 0},
                {0.674264f, 0.532843f, 0}, {0.674264f, 0.391421f, 0}, {0.603553f, 0.462132f, 0},
                {0.603553f, 0.320711f, 0}, {0.532843f, 0.391421f, 0}, {0.532843f, 0.25f, 0},
                {0.462132f, 0.320711f, 0}, {0.462132f, 0.462132f, 0}, {0.391421f, 0.391421f, 0},
                {0.391421f, 0.532843f, 0}, {0.320711f, 0.462132f, 0}, {0.320711f, 0.603553f, 0},
                {0.25f, 0.532843f, 0}};
    // The centre of the UVs' bounding box, so the box keeps its centre through the turns. A turn
    // takes an offset (x, y) to (-y, x), counter-clockwise.
    const Point3 middle(0.532843f, 0.426777f, 0);
    for (int turn = 0; turn < quarterTurns; ++turn)
        for (Point3& uv : mesh.uvs)
            uv = middle + Point3(middle.y - uv.y, uv.x - middle.x, 0);
    mesh.faces = {{0, 1, 2, 3},   {4, 0, 3, 5},     {6, 4, 5, 7},    {8, 6, 7, 9},
                  {9, 7, 10, 11}, {11, 10, 12, 13}, {13, 12, 14, 15}};
    mesh.uvFaces = mesh.faces;
    return mesh;
}

MeshRecipe ManyShells(int count)
{
    // The smallest square of cells that holds them all: 5 shells need 3 in a row. A shell fills
    // three quarters of its cell's width, and the rest is the gap. Only the UVs are spread; the
    // points of the shells coincide.
    const int perRow = static_cast<int>(std::ceil(std::sqrt(count)));
    const float cell = 1 / static_cast<float>(perRow);
    MeshRecipe mesh;
    for (int i = 0; i < count; ++i) {
        const std::div_t place = std::div(i, perRow);
        mesh.Append(Grid(4, 4).PlaceUVs(0.75f * cell, Point2(place.rem, place.quot) * cell));
    }
    return mesh;
}

MeshRecipe HostileMesh(std::mt19937& random, int faces)
{
    // The raw output of the generator is the same with every standard library, which the standard
    // distributions do not promise. The limit must be above 0.
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    const int vertices = 4 + faces / 2;
    MeshRecipe mesh;
    // A lattice with only 18 places, so points often coincide. Braces fix the order of the draws
    // from left to right, which parentheses would not.
    for (int i = 0; i < vertices; ++i)
        mesh.points.push_back(Point3{float(below(3)), float(below(3)), float(below(2))});
    // Steps of 0.25 from 0 to 1; about one UV in eight also gets a third coordinate of 0.25.
    for (int i = 0; i < 2 * vertices; ++i)
        mesh.uvs.push_back(Point3{float(below(5)), float(below(5)), float(below(8) == 0)} / 4);
    for (int i = 0; i < faces; ++i) {
        std::vector<int>& face = mesh.faces.emplace_back();
        std::vector<int>& uvFace = mesh.uvFaces.emplace_back();
        // Faces of 3 to 5 corners, which may name a vertex twice. About five corners in six take
        // the UV with the vertex's own index, so faces with a common vertex often share its UV
        // too; the others draw from all UVs.
        for (int corners = 3 + below(3); corners > 0; --corners) {
            face.push_back(below(vertices));
            uvFace.push_back(below(6) == 0 ? below(2 * vertices) : face.back());
        }
    }
    return mesh;
}

const std::vector<NamedMesh>& SmallMeshes()
{
    // Built at the first call and kept, so the reference stays valid for later callers.
    static const std::vector<NamedMesh> meshes = {
        {"Quad", Grid(1, 1), 1}, {"Strip", Grid(5, 1), 1},      {"Grid", Grid(4, 3), 1},
        {"Box", Box(), 6},       {"CutTube", CutTube(8, 3), 1}, {"Hole", Grid(3, 3).RemoveFace(4), 1},
        {"Pole", Pole(5), 1},    {"BowTie", BowTie(), 2},       {"Slivers", Slivers(), 1},
    };
    return meshes;
}

MeshRecipe TenCornersRoundTheOrigin()
{
    MeshRecipe mesh;
    for (const auto& [u, v] : {std::pair(-0.109f, 0.059f),
                               {-0.171f, 0.09f},
                               {-0.155f, 0.038f},
                               {0.103f, -0.121f},
                               {0.085f, -0.096f},
                               {0.16f, -0.147f},
                               {0.153f, -0.071f},
                               {0.089f, -0.027f},
                               {0.103f, -0.031f},
                               {0.012f, 0.078f}})
        mesh.points.emplace_back(u, v, 0);
    // The outline is flat and serves as both points and UVs, so a single face of ten corners fits
    // both lists.
    mesh.uvs = mesh.points;
    mesh.faces = mesh.uvFaces = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    return mesh;
}
