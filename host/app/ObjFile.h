#pragma once

#include "sdk/scene/Scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The map channel that `vt` statements stand for.
constexpr int objMapChannel = 1;

/// Starts a comment line with a piece of an AppData chunk of the current node: the two halves of the class
/// ID, the super class ID, the sub ID, and bytes in Base64. Pieces with the same IDs are joined.
constexpr std::string_view objAppDataKeyword = "#halvex-appdata";

/// What a file says about materials, of which the scene knows only the IDs.
struct Materials
{
    /// The text of each `mtllib` statement.
    std::vector<std::string> libraries;
    /// By material ID. Faces before any `usemtl` have the empty name.
    std::vector<std::string> names;

    bool operator==(const Materials&) const = default;
};

struct ObjScene
{
    NodeList nodes;
    Materials materials;
};

/// Builds Editable Poly nodes from Wavefront OBJ text. Each keeps the `v` and `vt` that its faces use, in
/// file order. `path` names a node that has no name, and the file in the `Error` that bad input throws.
ObjScene ParseObj(std::string_view text, const std::string& path);

/// Text from which `ParseObj` gives the same faces, positions and UVs bit for bit. Map vertices that no face
/// uses are left out. Throws an `Error` for a number that is not finite, since it would not read back.
std::string FormatObj(const NodeList& nodes, const Materials& materials);

} // namespace host
