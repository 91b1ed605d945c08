#pragma once

#include "model/UVCluster.h"

#include "sdk/mesh/MNMesh.h"

#include <Eigen/SparseCholesky>

/// Lays one shell out from the 3D shape of its faces.
///
/// It works on triangles over the shell's UV vertices, so that they are cut open wherever the map is, with
/// every border but the longest filled. These are built once and do not follow later changes of the mesh. No
/// layout is kept from call to call, so the UVs may change freely in between.
///
/// Both solves fit their result to the shell's stored centre and UV area, and set w to 0. With `orient` they
/// turn it to lie along u. They return false and leave the shell exactly as it was when it is closed, or when
/// there is no finite result with an area.
class UVUnwrapSolver
{
public:
    explicit UVUnwrapSolver(UVCluster& shell) : Owner(&shell) {}

    /// Unfolds the shell by two local/global iterations (Liu et al. 2008), starting from its current UVs.
    /// A mirrored shell stays mirrored, and one without area, in the map or in 3D, is left as it was. Only
    /// the first call pays for the factorisation.
    bool Flatten(bool orient);
    /// Spreads the outer border round `shape` by its 3D length, and puts every other vertex at the mean of
    /// its neighbours (Tutte 1963). A shell without UV area keeps the longer side of its box instead, so that
    /// the wall of a cylinder can be unwrapped after a projection from above. One at a single point is left
    /// as it was.
    bool Pull(bool orient, PullShape shape);

    /// Whether the shell's stored UV area is more than rounding leaves of a line.
    static bool HasUVArea(const UVCluster& shell);

private:
    /// One side of a triangle, between two local vertices.
    struct HEdge
    {
        int From = 0;
        int To = 0;
        /// The cotangent of the opposite angle.
        double Weight = 0;
        /// From end to end, in a frame in which the triangle lies flat and counter-clockwise with its 3D
        /// shape.
        Eigen::Vector2d InFrame = Eigen::Vector2d::Zero();
    };

    /// One column for each local vertex.
    using Points = Eigen::Matrix2Xd;
    using SparseMatrix = Eigen::SparseMatrix<double>;
    using Factorization = Eigen::SimplicialLDLT<SparseMatrix>;

    /// Whether `area` is no more than rounding leaves of a line whose length is `extent`.
    static bool IsDegenerate(double area, double extent) { return !(area > 1e-6 * extent * extent); }

    // The working mesh

    /// False for a closed shell.
    bool BuildWorkingMesh();
    void FindLongestEdge(const MNMesh& WorkMesh);
    void ExtractBoundaryLoops(const MNMesh& WorkMesh);
    void BuildHalfEdges(const MNMesh& WorkMesh);
    void ComputeTriangleFrames(const MNMesh& WorkMesh);
    /// Local vertex i stands for the shell's UV vertex i.
    const Tab<int>& LocalToMap() const { return Owner->uvVertices; }
    int NumVerts() const { return LocalToMap().size(); }
    int NumFaces() const { return HalfEdges.size() / 3; }
    std::span<const HEdge, 3> SidesOf(int triangle) const
    {
        return std::span<const HEdge, 3>(&HalfEdges[3 * triangle], 3);
    }

    // The flatten

    bool FactorizeCotanLaplacian(int pinned);
    /// For each triangle, the rotation that brings its frame closest to `Layout`.
    Tab<Eigen::Matrix2d> ARAPLocalStep(const Points& Layout) const;
    /// The layout that is closest to all the rotated frames, with `pinned` at the origin.
    Points ARAPGlobalStep(const Tab<Eigen::Matrix2d>& Rotations, int pinned) const;

    // The pull

    /// One column for each vertex of the outer loop.
    Points MapBoundary(PullShape shape) const;
    SparseMatrix BuildHarmonicWeights(const BitArray& BoundaryVerts) const;
    /// The right-hand side that holds the outer loop at `BoundaryTargets`.
    Points AddBoundaryConstraints(const BitArray& BoundaryVerts, const Points& BoundaryTargets) const;
    std::optional<Points> SolveHarmonicSystem(const Points& BoundaryTargets) const;

    // What both solves share

    /// The lower triangle of the Laplacian to which each half-edge adds its weight. The rows and columns of
    /// pinned vertices are those of the identity, which keeps it symmetric.
    SparseMatrix AssembleLaplacian(const BitArray& pinned, double (*weightOf)(const HEdge&)) const;
    static Points Solve(const Factorization& factors, const Points& rightHandSide);
    Points ReadLayout() const;
    /// Scales the layout to the shell's size, and writes it with its origin at the shell's centre.
    bool WriteLayout(Points Layout, bool orient);
    /// Turns the layout about its origin until the longest edge points along u, and by a further quarter turn
    /// if the outer loop is then taller than wide.
    void Orient(Points& Layout) const;
    Point2 ToUV(const Eigen::Vector2d& point) const;

    UVCluster* Owner;
    bool IsBuilt = false;
    bool IsFactorized = false;
    /// The ends of the edge of the shell's own polygons that is longest in 3D.
    int LongestEdgeV1 = 0;
    int LongestEdgeV2 = 0;
    /// Three for each triangle, in its winding.
    Tab<HEdge> HalfEdges;
    /// The outer loop in the triangles' winding, each vertex once, and the 3D length from each to the next.
    Tab<int> LoopVerts;
    Tab<double> LoopEdgeLengths;
    /// The factors of the flatten's Laplacian, for every later iteration.
    Factorization NormalSolver;
};
