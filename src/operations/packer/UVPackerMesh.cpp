#include "operations/packer/UVPackerMesh.h"

#include "model/Orientation.h"
#include "model/UVClusterData.h"
#include "view/render/GLObjects.h"

#include <numbers>
#include <optional>

namespace {

/// A pixel that an outline touches has its centre at most this far outside it.
constexpr float halfPixelDiagonal = std::numbers::sqrt2_v<float> / 2;
constexpr int discSides = 64;
/// With that many sides, the corners of a disc stand out by less than a pixel for this many of its width.
constexpr int discWidthPerSpill = 1024;

/// An edge between two UV vertices, the lower first, and where one of its triangles lies: 1 on the left, -1
/// on the right, 0 without area.
struct TriangleSide
{
    int from;
    int to;
    int side;

    auto operator<=>(const TriangleSide&) const = default;
};

/// The ends of the edges that lack a triangle on one side: borders and folds. The others lie inside the
/// shell, where a wide line would add nothing.
std::vector<int> FindOutline(std::vector<TriangleSide> sides)
{
    std::ranges::sort(sides);
    std::vector<int> ends;
    for (auto first = sides.begin(); first != sides.end();) {
        const auto beyond = std::find_if(first, sides.end(), [&](const TriangleSide& other) {
            return other.from != first->from || other.to != first->to;
        });
        if (first->side >= 0 || std::prev(beyond)->side <= 0)
            ends.insert(ends.end(), {first->from, first->to});
        first = beyond;
    }
    return ends;
}

/// A UV position in double precision.
struct PreciseUV
{
    double u;
    double v;
};

PreciseUV Precise(Point2 uv)
{
    return {uv.x, uv.y};
}

PreciseUV Between(PreciseUV a, PreciseUV b, double t)
{
    return {a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

/// The line through two UV positions, positive to its left. It is formed from their floats so that it keeps
/// its place near the canvas however far off they are: a product of two floats is exact in double, so
/// `offset` is rounded only once.
struct UVLine
{
    UVLine(Point2 from, Point2 to)
        : du(double{to.x} - from.x),
          dv(double{to.y} - from.y),
          offset(double{to.x} * from.y - double{from.x} * to.y)
    {}

    double At(PreciseUV p) const { return du * p.v - dv * p.u - offset; }
    double Along(PreciseUV p) const { return du * p.u + dv * p.v; }

    double du;
    double dv;
    double offset;
};

/// The part of the plane that is drawn, in UV units. Clipping to it in double gives the driver only positions
/// near the picture, whose floats keep the shape true.
struct ClipBox
{
    bool Contains(PreciseUV p) const
    {
        return low.u <= p.u && p.u <= high.u && low.v <= p.v && p.v <= high.v;
    }
    std::vector<PreciseUV> Corners() const { return {low, {high.u, low.v}, high, {low.u, high.v}}; }

    PreciseUV low;
    PreciseUV high;
};

/// The part of a convex polygon on the given side of the line: 1 left, -1 right.
std::vector<PreciseUV> KeepSide(const std::vector<PreciseUV>& polygon, const UVLine& line, int side)
{
    std::vector<PreciseUV> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PreciseUV a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const double atA = side * line.At(a), atB = side * line.At(b);
        if (atA >= 0)
            kept.push_back(a);
        if ((atA < 0) != (atB < 0))
            kept.push_back(Between(a, b, atA / (atA - atB)));
    }
    return kept;
}

/// The part of the triangle within the box, as the box cut by the triangle's sides.
std::vector<PreciseUV> ClipTriangle(const ClipBox& box, std::span<const Point2, 3> corners, int winding)
{
    std::vector<PreciseUV> polygon = box.Corners();
    for (int i = 0; i < 3 && !polygon.empty(); ++i)
        polygon = KeepSide(polygon, UVLine(corners[i], corners[(i + 1) % 3]), winding);
    return polygon;
}

/// The part of the segment within the box, if any: where its line crosses the box, limited to its ends.
std::optional<std::array<PreciseUV, 2>> ClipSegment(const ClipBox& box, Point2 from, Point2 to)
{
    const PreciseUV a = Precise(from), b = Precise(to);
    if (box.Contains(a) && box.Contains(b))
        return std::array{a, b};
    const UVLine line(from, to);
    if (line.du == 0 && line.dv == 0)
        return std::nullopt;

    const std::vector<PreciseUV> corners = box.Corners();
    std::vector<PreciseUV> crossings;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const PreciseUV c = corners[i], d = corners[(i + 1) % corners.size()];
        const double atC = line.At(c), atD = line.At(d);
        if (atC == 0)
            crossings.push_back(c);
        else if (atD != 0 && (atC < 0) != (atD < 0))
            crossings.push_back(Between(c, d, atC / (atC - atD)));
    }
    if (crossings.size() < 2)
        return std::nullopt;
    const auto along = [&](PreciseUV p) { return line.Along(p); };
    const auto [first, last] = std::ranges::minmax(crossings, {}, along);
    const PreciseUV start = along(a) > along(first) ? a : first, end = along(b) < along(last) ? b : last;
    return along(start) <= along(end) ? std::optional(std::array{start, end}) : std::nullopt;
}

void DrawVertices(GLenum primitive, std::span<const Point3> vertices)
{
    const VertexBuffer buffer(vertices);
    buffer.Bind();
    glDrawArrays(primitive, 0, static_cast<GLsizei>(vertices.size()));
}

float UpperLimit(GLenum range)
{
    GLfloat limits[2] = {};
    glGetFloatv(range, limits);
    return limits[1];
}

/// Triangles that cover lines of the given width.
std::vector<Point3> BuildBands(std::span<const Point3> ends, float width)
{
    std::vector<Point3> triangles;
    for (std::size_t i = 0; i < ends.size(); i += 2) {
        const Point3 a = ends[i], b = ends[i + 1];
        const Point3 out = Normalize(Point3(a.y - b.y, b.x - a.x, 0)) * (width / 2 + halfPixelDiagonal);
        triangles.insert(triangles.end(), {a - out, b - out, b + out, a - out, b + out, a + out});
    }
    return triangles;
}

/// Triangles that cover round points of the given width: a fan of spokes half a step off the axes and the
/// diagonals. A corner often lies on a pixel's corner, and a spoke along a diagonal would then run through a
/// row of pixel centres that it misses by a rounding error, which a rasterizer may leave to neither of its
/// two triangles.
std::vector<Point3> BuildDiscs(std::span<const Point3> centres, float width)
{
    constexpr float step = 2 * std::numbers::pi_v<float> / discSides;
    const float radius = (width / 2 + halfPixelDiagonal) / std::cos(step / 2);
    const auto spoke = [&](int i) {
        const float angle = step * (static_cast<float>(i % discSides) + 0.5f);
        return Point3(std::cos(angle), std::sin(angle), 0) * radius;
    };
    std::vector<Point3> triangles;
    for (int i = 0; i < discSides; ++i) {
        const Point3 from = spoke(i), to = spoke(i + 1);
        for (const Point3 centre : centres)
            triangles.insert(triangles.end(), {centre, centre + from, centre + to});
    }
    return triangles;
}

/// A cleared framebuffer that is drawn into, in pixel coordinates, while it exists.
class RenderTarget
{
public:
    RenderTarget(int columns, int rows) : width(columns), height(rows)
    {
        glBindRenderbuffer(GL_RENDERBUFFER, storage.Name());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_R8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, storage.Name());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);

        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, 0, height, -1, 1);
    }

    PackerPicture Read() const
    {
        // A read that fails leaves these as they are, so that nothing is placed on what was not drawn.
        PackerPicture picture{width, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 1)};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, picture.pixels.data());
        return picture;
    }

private:
    int width;
    int height;
    GLRenderbuffer storage = GLRenderbuffer::Create();
    GLFramebuffer framebuffer = GLFramebuffer::Create();
};

} // namespace

UVPackerMesh::UVPackerMesh(PackerGrid packerGrid, int side)
    : grid(packerGrid), pictureSide(side), reach(grid.padding + Spill(grid))
{}

void UVPackerMesh::Add(const UVCluster& shell, Point2 origin, int column, int row)
{
    const UVClusterData& data = *shell.owner;
    const auto toPixels = [&](double uv, double from, int start) {
        return static_cast<float>((uv - from) * grid.resolution + grid.padding / 2.0 + start);
    };
    const auto pixelOf = [&](PreciseUV uv) {
        return Point3(toPixels(uv.u, origin.x, column), toPixels(uv.v, origin.y, row), 0);
    };
    const auto toUV = [&](double pixel, double from, int start) {
        return (pixel - start - grid.padding / 2.0) / grid.resolution + from;
    };
    const ClipBox box{
        {toUV(-reach, origin.x, column), toUV(-reach, origin.y, row)},
        {toUV(pictureSide + reach, origin.x, column), toUV(pictureSide + reach, origin.y, row)}};

    std::vector<TriangleSide> sides;
    for (const int face : shell.faces)
        for (std::span<const int> rest = data.TrianglesOf(face); !rest.empty(); rest = rest.subspan(3)) {
            const std::array<Point2, 3> uvs{data.UV(rest[0]), data.UV(rest[1]), data.UV(rest[2])};
            if (!std::ranges::all_of(uvs, [](Point2 uv) { return IsFinite(uv); }))
                continue;
            const int winding = SideOfLine(uvs[0], uvs[1], uvs[2]);
            for (int i = 0; i < 3; ++i) {
                const int from = rest[i], to = rest[(i + 1) % 3];
                sides.push_back(from < to ? TriangleSide{from, to, winding}
                                          : TriangleSide{to, from, -winding});
            }
            if (std::ranges::all_of(uvs, [&](Point2 uv) { return box.Contains(Precise(uv)); })) {
                std::ranges::transform(uvs, std::back_inserter(triangles),
                                       [&](Point2 uv) { return pixelOf(Precise(uv)); });
            } else if (winding != 0) {
                const std::vector<PreciseUV> clipped = ClipTriangle(box, uvs, winding);
                for (std::size_t i = 2; i < clipped.size(); ++i)
                    triangles.insert(triangles.end(),
                                     {pixelOf(clipped[0]), pixelOf(clipped[i - 1]), pixelOf(clipped[i])});
            }
        }

    std::vector<int> outline = FindOutline(std::move(sides));
    for (std::size_t i = 0; i < outline.size(); i += 2)
        if (const auto segment = ClipSegment(box, data.UV(outline[i]), data.UV(outline[i + 1])))
            edges.insert(edges.end(), {pixelOf((*segment)[0]), pixelOf((*segment)[1])});
    std::ranges::sort(outline);
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    for (const int corner : outline)
        if (const PreciseUV uv = Precise(data.UV(corner)); box.Contains(uv))
            corners.push_back(pixelOf(uv));
}

int UVPackerMesh::Spill(PackerGrid grid)
{
    return 2 + grid.padding / discWidthPerSpill;
}

PackerPicture UVPackerMesh::Draw(int width, int height) const
{
    const RenderTarget target(width, height);
    glColor3f(1, 1, 1);
    DrawVertices(GL_TRIANGLES, triangles);
    DrawOutlines();
    return target.Read();
}

/// Smoothing marks the pixels that are covered only in part. Lines have no end caps, so points round the
/// corners. Beyond its limits a driver would silently draw either too narrow, and triangles stand in.
void UVPackerMesh::DrawOutlines() const
{
    const auto lineWidth = static_cast<float>(grid.padding);
    if (lineWidth <= UpperLimit(GL_SMOOTH_LINE_WIDTH_RANGE)) {
        glEnable(GL_LINE_SMOOTH);
        glLineWidth(lineWidth);
        DrawVertices(GL_LINES, edges);
    } else {
        DrawVertices(GL_TRIANGLES, BuildBands(edges, lineWidth));
    }

    const float pointSize = lineWidth + 1;
    if (pointSize <= UpperLimit(GL_SMOOTH_POINT_SIZE_RANGE)) {
        glEnable(GL_POINT_SMOOTH);
        glPointSize(pointSize);
        DrawVertices(GL_POINTS, corners);
    } else {
        DrawVertices(GL_TRIANGLES, BuildDiscs(corners, lineWidth));
    }
}
