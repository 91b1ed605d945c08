#pragma once

#include "support/MeshBuilders.h"

#include "model/UVClusterData.h"

#include <gmock/gmock.h>

/// Matches a `Point2` within rounding of `expected`.
MATCHER_P(IsNear, expected, "")
{
    *result_listener << "(" << arg.x << ", " << arg.y << ") against (" << expected.x << ", " << expected.y
                     << ")";
    return Length(arg - expected) < 1e-4f;
}

/// The UV of every corner, face by face: the picture, whichever map vertices make it.
inline std::vector<UVVert> CornerUVs(const MNMap& map)
{
    std::vector<UVVert> uvs;
    for (const MNMapFace& face : map.f)
        for (const int uvVertex : face.tv)
            uvs.push_back(map.v[uvVertex]);
    return uvs;
}

/// `mesh` with the u and v of each map vertex sent through `move`.
inline MeshRecipe WithUVs(MeshRecipe mesh, const std::function<Point2(Point2)>& move)
{
    for (Point3& uv : mesh.uvs)
        uv.SetXY(move(uv.XY()));
    return mesh;
}

/// The measures that a shell of channel 1 has now.
struct ShellMeasures
{
    ShellMeasures(INode& node, int index)
    {
        const auto data = CreateUVClusterData(&node, 1);
        const UVCluster& shell = *data->shells[index];
        box = shell.bounds;
        size = box.max - box.min;
        signedArea = shell.SignedUVArea();
        density = shell.GetTexelDensity(1);
    }

    UVBox box;
    Point2 size;
    double signedArea;
    /// On a texture of one pixel.
    float density;
};
