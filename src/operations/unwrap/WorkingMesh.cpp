#include "operations/unwrap/UVUnwrapSolver.h"

#include "model/UVClusterData.h"

#include <Eigen/Geometry>

#include <unordered_map>

namespace {

/// Too small to distort the neighbours. Zero could cut the system in two.
constexpr double degenerateWeight = 1e-4;

float EdgeLength(const MNMesh& mesh, int edge)
{
    return Length(mesh.P(mesh.e[edge].v1) - mesh.P(mesh.e[edge].v2));
}

/// The first of the longest in 3D.
const Tab<int>& OuterLoop(const MNMesh& mesh, const Tab<Tab<int>>& loops)
{
    Tab<double> LoopLengths(loops.size());
    for (int i = 0; i < loops.size(); ++i)
        for (const int edge : loops[i])
            LoopLengths[i] += EdgeLength(mesh, edge);
    return loops[static_cast<int>(std::ranges::max_element(LoopLengths) - LoopLengths.begin())];
}

/// The shell's map faces, with each UV vertex at the 3D position of its mesh vertex.
MNMesh CutOutShell(const UVCluster& shell)
{
    const UVClusterData& data = *shell.owner;
    const MNMesh& source = data.Mesh();
    std::unordered_map<int, int> MapToLocal(shell.uvVertices.size());
    for (int i = 0; i < shell.uvVertices.size(); ++i)
        MapToLocal.emplace(shell.uvVertices[i], i);

    MNMesh mesh;
    // Room for the triangles to come, which saves copying a large mesh.
    mesh.f.reserve(2 * shell.uvVertices.size());
    mesh.e.reserve(3 * shell.uvVertices.size());
    mesh.setNumVerts(shell.uvVertices.size());
    mesh.setNumFaces(shell.faces.size());
    BitArray placed(mesh.VNum());
    for (int i = 0; i < mesh.FNum(); ++i) {
        const int face = shell.faces[i];
        IndexList corners;
        for (const int uvVertex : data.map->f[face].tv) {
            const int local = MapToLocal.at(uvVertex);
            const int vertex = source.f[face].vtx[corners.size()];
            // Where mesh vertices share a UV vertex, the one in the table may belong to another shell.
            if (!placed[local] || vertex == data.UvVertMapVert[uvVertex])
                mesh.v[local].p = source.P(vertex);
            placed.Set(local);
            corners.push_back(local);
        }
        mesh.f[i].MakePoly(corners);
    }
    mesh.FillInMesh();
    return mesh;
}

/// Closes every border but the longest with triangles. False when there is no border.
bool FillHoles(MNMesh& mesh)
{
    MNMeshBorder border;
    mesh.GetBorder(border, MNM_SL_OBJECT, MN_SEL);
    if (border.loops.size() <= 1)
        return !border.loops.empty();

    const Tab<int>& outer = OuterLoop(mesh, border.loops);
    BitArray holeEdges(mesh.ENum());
    for (const Tab<int>& loop : border.loops)
        for (const int edge : loop)
            holeEdges.Set(edge, &loop != &outer);
    mesh.EdgeSelect(holeEdges);
    mesh.GetBorder(border, MNM_SL_EDGE, MN_SEL);
    mesh.FillInBorders(border);
    mesh.Triangulate();
    return true;
}

/// The border loops, cut apart wherever one passes a vertex twice, as it does where a hole touches the
/// outline.
Tab<Tab<int>> FindSimpleLoops(const MNMesh& mesh)
{
    MNMeshBorder border;
    mesh.GetBorder(border, MNM_SL_OBJECT, MN_SEL);
    Tab<Tab<int>> loops;
    Tab<int> path;
    BitArray onPath(mesh.VNum());
    for (const Tab<int>& walk : border.loops)
        for (const int edge : walk) {
            path.push_back(edge);
            onPath.Set(mesh.e[edge].v1);
            Tab<int> loop;
            while (onPath[mesh.e[edge].v2]) {
                loop.push_back(path.back());
                onPath.Clear(mesh.e[path.back()].v1);
                path.resize(path.size() - 1);
            }
            std::ranges::reverse(loop);
            if (!loop.empty())
                loops.push_back(std::move(loop));
        }
    return loops;
}

Eigen::Vector3d Widen(Point3 p)
{
    return {p.x, p.y, p.z};
}

} // namespace

bool UVUnwrapSolver::BuildWorkingMesh()
{
    if (IsBuilt)
        return true;
    MNMesh WorkMesh = CutOutShell(*Owner);
    FindLongestEdge(WorkMesh);
    WorkMesh.Triangulate();
    if (!FillHoles(WorkMesh))
        return false;
    ExtractBoundaryLoops(WorkMesh);
    BuildHalfEdges(WorkMesh);
    ComputeTriangleFrames(WorkMesh);
    IsBuilt = true;
    return true;
}

void UVUnwrapSolver::FindLongestEdge(const MNMesh& WorkMesh)
{
    float longest = 0;
    for (int edge = 0; edge < WorkMesh.ENum(); ++edge)
        if (const float length = EdgeLength(WorkMesh, edge); length > longest) {
            longest = length;
            LongestEdgeV1 = WorkMesh.e[edge].v1;
            LongestEdgeV2 = WorkMesh.e[edge].v2;
        }
}

void UVUnwrapSolver::ExtractBoundaryLoops(const MNMesh& WorkMesh)
{
    const Tab<Tab<int>> LoopEdges = FindSimpleLoops(WorkMesh);
    for (const int edge : OuterLoop(WorkMesh, LoopEdges)) {
        LoopVerts.push_back(WorkMesh.e[edge].v1);
        LoopEdgeLengths.push_back(EdgeLength(WorkMesh, edge));
    }
}

void UVUnwrapSolver::BuildHalfEdges(const MNMesh& WorkMesh)
{
    HalfEdges.reserve(3 * WorkMesh.FNum());
    for (const MNFace& face : WorkMesh.f)
        if (face.Degree() == 3)
            for (int corner = 0; corner < 3; ++corner)
                HalfEdges.push_back({face.vtx[corner], face.vtx[face.NextCorner(corner)]});
}

void UVUnwrapSolver::ComputeTriangleFrames(const MNMesh& WorkMesh)
{
    for (int first = 0; first < HalfEdges.size(); first += 3) {
        const std::span<HEdge, 3> sides(&HalfEdges[first], 3);
        std::array<Eigen::Vector3d, 3> along;
        for (int k = 0; k < 3; ++k)
            along[k] = Widen(WorkMesh.P(sides[k].To)) - Widen(WorkMesh.P(sides[k].From));
        const Eigen::Vector3d& longest =
            *std::ranges::max_element(along, {}, [](const auto& side) { return side.squaredNorm(); });
        const Eigen::Vector3d normal = along[0].cross(along[1]);
        const double doubleArea = normal.norm();
        const bool degenerate = IsDegenerate(doubleArea, longest.norm());

        // Without a second axis, the corners of a degenerate triangle are projected onto its longest side.
        const Eigen::Vector3d x = longest.normalized();
        const Eigen::Vector3d y = degenerate ? Eigen::Vector3d(0, 0, 0) : normal.cross(x) / doubleArea;
        for (int k = 0; k < 3; ++k) {
            sides[k].InFrame = {along[k].dot(x), along[k].dot(y)};
            sides[k].Weight =
                degenerate ? degenerateWeight : -along[(k + 1) % 3].dot(along[(k + 2) % 3]) / doubleArea;
        }
    }
}
