#include "operations/packer/UVPackerMesh.h"

#include "model/Orientation.h"
#include "model/UVClusterData.h"
#include "view/render/GLObjects.h"

#include <numbers>

namespace {

/// Keeps far-off vertices within what a driver can clip.
constexpr double farthestPixel = 1e9;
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

/// Triangles that cover round points of the given width.
std::vector<Point3> BuildDiscs(std::span<const Point3> centres, float width)
{
    constexpr float step = 2 * std::numbers::pi_v<float> / discSides;
    const float radius = (width / 2 + halfPixelDiagonal) / std::cos(step / 2);
    const auto spoke = [&](int i) {
        const float angle = step * static_cast<float>(i % discSides);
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

void UVPackerMesh::Add(const UVCluster& shell, Point2 origin, int column, int row)
{
    const UVClusterData& data = *shell.owner;
    const auto toPixels = [&](double uv, double from, int start) {
        const double pixel = (uv - from) * grid.resolution + grid.padding / 2.0 + start;
        return static_cast<float>(std::clamp(pixel, -farthestPixel, farthestPixel));
    };
    const auto pixelOf = [&](int vertex) {
        const Point2 uv = data.UV(vertex);
        return Point3(toPixels(uv.x, origin.x, column), toPixels(uv.y, origin.y, row), 0);
    };

    std::vector<TriangleSide> sides;
    for (const int face : shell.faces)
        for (std::span<const int> rest = data.TrianglesOf(face); !rest.empty(); rest = rest.subspan(3)) {
            const Point2 a = data.UV(rest[0]), b = data.UV(rest[1]), c = data.UV(rest[2]);
            if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c))
                continue;
            const int winding = SideOfLine(a, b, c);
            for (int i = 0; i < 3; ++i) {
                const int from = rest[i], to = rest[(i + 1) % 3];
                triangles.push_back(pixelOf(from));
                sides.push_back(from < to ? TriangleSide{from, to, winding}
                                          : TriangleSide{to, from, -winding});
            }
        }

    std::vector<int> outline = FindOutline(std::move(sides));
    std::ranges::transform(outline, std::back_inserter(edges), pixelOf);
    std::ranges::sort(outline);
    std::transform(outline.begin(), std::unique(outline.begin(), outline.end()), std::back_inserter(corners),
                   pixelOf);
}

int UVPackerMesh::Spill() const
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
