#pragma once

#include "view/render/HalvexShader.h"

/// What a drawable needs to draw itself. The colour shader is in use, with the projection set, before and
/// after.
struct Frame
{
    const HalvexShader& colourShader;
    const HalvexBackdropShader& backdropShader;
    glm::mat4 projection;

    /// Draws a range of the bound positions.
    void DrawRange(GLenum primitive, int first, int count, const Colour& colour) const
    {
        colourShader.SetColorVec(colour);
        glDrawArrays(primitive, first, count);
    }
};

/// Anything that the view draws.
class HalvexDrawable
{
public:
    virtual ~HalvexDrawable() = default;
    virtual void Draw(const Frame& frame) const = 0;
};
