#pragma once

#include "sdk/mesh/MNMesh.h"

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

/// A mesh as plain lists. `uvFaces` runs parallel to `faces`.
struct MeshRecipe
{
    std::vector<Point3> points;
    std::vector<Point3> uvs;
    std::vector<std::vector<int>> faces;
    std::vector<std::vector<int>> uvFaces;

    /// Adds the faces of `other`, sharing no vertex and no map vertex with them.
    MeshRecipe& Append(const MeshRecipe& other);
    /// Scales the UVs about the origin, then moves them.
    MeshRecipe& PlaceUVs(float scale, Point2 offset);
    /// Gives `cutFaces` map vertices of their own, moved by `offset`: a seam runs round them.
    MeshRecipe& Detach(const std::vector<int>& cutFaces, Point2 offset = {});
    MeshRecipe& RemoveFace(int face);

    /// The filled-in mesh, with the UVs in channel 1.
    MNMesh Build() const;
    /// The same before it is filled in: it has faces but no edges, as a file or a modifier may give it.
    MNMesh BuildWithoutEdges() const;
};

/// `columns` by `rows` unit quads in the xy plane, counter-clockwise, numbered row by row as are the
/// vertices. The UVs are undistorted, and the longer side runs from 0 to 1.
MeshRecipe Grid(int columns, int rows);
/// A `Grid` whose vertex at (s, t), each from 0 to 1, lies at `surface(s, t)`.
MeshRecipe Surface(int columns, int rows, const std::function<Point3(float, float)>& surface);
/// A closed unit cube with one shell a side.
MeshRecipe Box();
/// An open cylinder of radius 1 and height 2, cut along one seam and mapped onto the unit square.
MeshRecipe CutTube(int around, int along);
/// `triangles` triangles round one inner vertex, 0, as a low cone.
MeshRecipe Pole(int triangles);
/// An L of seven unit quads with arms four cells long, mapped at a tenth of its size and turned by 45
/// degrees, so that it stands at its least height, 0.3536; then turned by `quarterTurns` more about the
/// middle of its box (one makes it 0.5657 high). Its outline is concave at the inner corner.
MeshRecipe TurnedL(int quarterTurns = 0);
/// One face of ten corners round the UV origin, its points and UVs alike (z = 0): 0.237 high as it lies, and
/// 0.1217 at its least, which an outline of its corners taken by angle about the origin misses.
MeshRecipe TenCornersRoundTheOrigin();
/// `count` separate grids of 4 by 4 quads, laid out apart within the unit square.
MeshRecipe ManyShells(int count);
/// Random polygons on a coarse lattice: non-manifold, degenerate, inconsistently wound, with bow ties.
MeshRecipe HostileMesh(std::mt19937& random, int faces);

struct NamedMesh
{
    std::string name;
    MeshRecipe recipe;
    int shells;

    friend void PrintTo(const NamedMesh& mesh, std::ostream* out) { *out << mesh.name; }
};

/// The table that properties are checked over: quad, strip, grid, box, cut tube, hole, pole, bow tie,
/// slivers.
const std::vector<NamedMesh>& SmallMeshes();
