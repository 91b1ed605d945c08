#pragma once

#include "view/render/HalvexDrawable.h"

#include <memory>

/// An image over the unit square, drawn with the backdrop opacity of the moment.
class HalvexBackdropTexture final : public HalvexDrawable
{
public:
    explicit HalvexBackdropTexture(GLTexture image);

    void Draw(const Frame& frame) const override;

private:
    GLTexture texture;
    GLVertexArray vertexArray;
    GLBuffer vertices;
    IndexBuffer indices;
};

/// Asks the user for an image file and uploads it. Null when the user cancels or the image cannot be used,
/// which is said on the listener. The view must be open; its window's context is current afterwards.
std::unique_ptr<HalvexBackdropTexture> LoadBackdropTexture();
