#pragma once

#include "app/OrbitCamera.h"
#include "sdk/scene/Interface.h"

#include <QImage>

#include <vector>

namespace host {

/// The picture of the scene's meshes and their selection. It is painted again only when it would differ,
/// which it does not for a change of UVs, the commonest reason for a redraw.
class Wireframe
{
public:
    const QImage& Picture(const OrbitCamera& camera, double pixelRatio);

private:
    /// All that the picture of a node depends on. Nothing in the host moves a vertex, so the counts tell
    /// whether its shape has changed.
    struct NodeLook
    {
        AnimHandle handle;
        int vertices;
        int edges;
        int faces;
        bool selected;
        /// The selected elements at the scene's level.
        BitArray elements;

        bool operator==(const NodeLook&) const = default;
    };

    struct Look
    {
        OrbitCamera camera;
        double pixelRatio = 0;
        SubObjectLevel level{};
        std::vector<NodeLook> nodes;

        bool operator==(const Look&) const = default;
    };

    static Look CurrentLook(const OrbitCamera& camera, double pixelRatio);
    void Paint();

    Look look;
    QImage picture;
};

} // namespace host
