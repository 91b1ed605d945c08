/*
 * Computes face normals and edge angles, and assigns smoothing groups from them. `AutoSmooth`
 * grows regions across edges that bend no more than the limit, then gives each region a group that
 * differs from those of the faces round it. Groups are bits of a 32-bit mask, so `FreeGroup` may
 * have to take one back from neighbours that can spare it. Angles are in radians, except for the
 * limit passed to `AutoSmooth`.
 */
#include "sdk/mesh/MNMesh.h"
#include "sdk/mesh/Polygon.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <limits>
#include <unordered_map>

namespace {

/// The rounding that may lie between the angles of a model's edges and the one that it was built with.
constexpr double degreesOfSlack = 1e-4;

glm::dvec3 NormalOf(const MNMesh& mesh, int face)
{
    return Polygon{mesh.v, mesh.f[face].vtx}.Normal();
}

// A face without area gives a zero vector, which `AngleBetween` puts at angle 0 to everything, so
// such a face never stops a region.
glm::dvec3 UnitNormalOf(const MNMesh& mesh, int face)
{
    const glm::dvec3 normal = NormalOf(mesh, face);
    const double length = glm::length(normal);
    return length > 0 ? normal / length : glm::dvec3(0);
}

double AngleBetween(glm::dvec3 a, glm::dvec3 b)
{
    // Adding 0 turns a negative zero, which would give a half turn, into a positive one.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b) + 0.0);
}

// Adding 1 carries past the low run of set bits: 0b1011 becomes 0b1100, and masking with the
// complement leaves 0b0100. With all 32 bits set the sum wraps to 0, and so does the result.
std::uint32_t LowestGroupNotIn(std::uint32_t groups)
{
    return ~groups & (groups + 1);
}

/// A group that none of `neighbours` has, or has any longer; 0 if there is none.
std::uint32_t FreeGroup(Tab<MNFace>& faces, const Tab<int>& neighbours)
{
    std::uint32_t used = 0;
    std::uint32_t needed = 0;
    for (const int face : neighbours) {
        const std::uint32_t groups = faces[face].smGroup;
        used |= groups;
        needed |= std::has_single_bit(groups) ? groups : 0;
    }
    if (const std::uint32_t group = LowestGroupNotIn(used))
        return group;
    // A neighbour's sole group counts as needed, so each neighbour keeps at least one after the
    // removal. If all 32 are needed, `spare` is 0 and nothing changes.
    const std::uint32_t spare = LowestGroupNotIn(needed);
    for (const int face : neighbours)
        faces[face].smGroup &= ~spare;
    return spare;
}

} // namespace

Point3 MNMesh::GetFaceNormal(int face, bool normalize) const
{
    constexpr double longest = std::numeric_limits<float>::max();
    glm::dvec3 normal = normalize ? UnitNormalOf(*this, face) : NormalOf(*this, face);
    // Shortens a normal too long for `float` without turning it; others are divided by 1.
    normal /= std::max(1.0, glm::length(normal) / longest);
    return {static_cast<float>(normal.x), static_cast<float>(normal.y), static_cast<float>(normal.z)};
}

float MNMesh::EdgeAngle(int edge) const
{
    if (e[edge].IsOpen())
        return 0;
    return static_cast<float>(AngleBetween(UnitNormalOf(*this, e[edge].f1), UnitNormalOf(*this, e[edge].f2)));
}

void MNMesh::AutoSmooth(float degrees, std::span<const int> faces)
{
    FillInMesh();
    // The normals of the listed faces that are in no region yet.
    std::unordered_map<int, glm::dvec3> waiting(faces.size());
    for (const int face : faces)
        if (!f[face].GetFlag(MN_DEAD)) {
            waiting.emplace(face, UnitNormalOf(*this, face));
            // Cleared for all listed faces before any region grows, so a nonzero group below marks
            // a finished region or an unlisted face, whose group is to be avoided.
            f[face].smGroup = 0;
        }

    const double limit = glm::radians(degrees + degreesOfSlack);
    Tab<std::pair<int, glm::dvec3>> region;
    Tab<int> neighbours;
    for (const int seed : faces) {
        // Comes back empty for a dead face, a repeated one, or one that an earlier region took.
        const auto start = waiting.extract(seed);
        if (!start)
            continue;
        region = {{seed, start.mapped()}};
        neighbours.clear();
        for (int i = 0; i < region.size(); ++i) {
            const auto [face, normal] = region[i];
            for (const int edge : f[face].edg) {
                const int other = e[edge].OtherFace(face);
                const auto found = waiting.find(other);
                // Compares with the adjacent face, not the seed, so a region may turn by more than
                // the limit in total: at 30 degrees, the sides of a regular 12-sided prism form
                // one region.
                if (found != waiting.end() && AngleBetween(normal, found->second) <= limit) {
                    region.push_back(*found);
                    waiting.erase(found);
                } else if (other >= 0 && f[other].smGroup != 0) {
                    neighbours.push_back(other);
                }
            }
        }
        const std::uint32_t group = FreeGroup(f, neighbours);
        for (const auto& [face, normal] : region)
            f[face].smGroup = group;
    }
}
