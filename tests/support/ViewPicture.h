#pragma once

// What the X server shows of the open view, read at the places where a sample of known shells is drawn.

#include "support/MeshBuilders.h"

#include "view/render/HalvexShader.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <initializer_list>

class HalvexView;

using Rgb = glm::vec3;

/// `under` with each layer blended over it in turn.
Rgb Over(Rgb under, std::initializer_list<Colour> layers);

inline const Colour edgeLine{0.5f, 0.25f, 0.25f, 0.5f};
inline const Colour seamLine{1, 0.5f, 0, 0.5f};
inline const Colour selectedLine{0, 0.5f, 1, 0.75f};
inline const Colour selectedFace{1, 0, 0, 0.25f};
inline const Colour hovered{1, 1, 0, 0.25f};

inline const Rgb backgroundColour(0.1f);
inline const Rgb gridColour(0.25f);
inline const Rgb faceColour = Over(backgroundColour, {{0.5f, 0.5f, 0.5f, 0.1f}});
/// Each of the two faces draws its side, and at a seam each shell draws both sides again.
inline const Rgb innerEdgeColour = Over(faceColour, {edgeLine, edgeLine});
inline const Rgb seamColour = Over(innerEdgeColour, {seamLine, seamLine, seamLine, seamLine});

/// Two by two quads between the grid lines, from -0.85 to -0.05, with a seam round the upper right one.
MeshRecipe PictureSample();

/// Places in the sample: in the upper left face, on the edge between the lower two, on the seam, and left of
/// the shells.
inline constexpr Point2 inFace{-0.75f, -0.35f};
inline constexpr Point2 onInnerEdge{-0.45f, -0.75f};
inline constexpr Point2 onSeam{-0.45f, -0.15f};
inline constexpr Point2 besideShells{-0.95f, -0.75f};

/// Whether a pixel within `reach` of where `uv` is drawn by a camera at rest has `colour`, once the host has
/// settled.
testing::AssertionResult Shows(Point2 uv, Rgb colour, int reach = 0);
inline testing::AssertionResult ShowsLine(Point2 uv, Rgb colour)
{
    return Shows(uv, colour, 1);
}

/// Opens the tool with the pointer out of the way, so that nothing is hovered, and waits until the view
/// shows its grid.
HalvexView& OpenToolShowingTheGrid();
