/*
 * Makes fans of triangles with a random, wavy elliptic outline, adds up their UV areas, and only
 * then scales and places them, since the scale depends on the total.
 */
#include "support/IrregularShells.h"

#include "model/UVTransforms.h"

MeshRecipe IrregularShells(int count, float fill)
{
    constexpr int sides = 20;
    std::mt19937 random(1);
    const auto between = [&](float low, float high) {
        return std::uniform_real_distribution(low, high)(random);
    };

    std::vector<MeshRecipe> shells(count, Pole(sides));
    float area = 0;
    for (MeshRecipe& shell : shells) {
        const float length = std::exp(between(0, 1.6f));
        const float width = length * between(0.35f, 1);
        const float lobes = std::floor(between(2, 5));
        const UVRotation turn({0, 0}, DegreesToRadians(between(0, 360)));
        shell.uvs[0] = {};
        for (int i = 1; i <= sides; ++i) {
            const float angle = DegreesToRadians(360.0f / sides * static_cast<float>(i));
            // Between 0.77 and 1.23, so it stays positive and the outline runs round the middle
            // once without folding a triangle.
            const float reach = between(0.92f, 1.08f) + 0.15f * std::sin(lobes * angle);
            shell.uvs[i].SetXY(turn(Point2(length * std::cos(angle), width * std::sin(angle)) * reach));
        }
        for (int i = 1; i <= sides; ++i)
            area += CrossProd(shell.uvs[i].XY(), shell.uvs[i % sides + 1].XY()) / 2;
    }

    MeshRecipe mesh;
    // Area grows with the square of the scale: a total of 8 and a fill of 0.5 give a scale of
    // 0.25.
    for (MeshRecipe& shell : shells)
        mesh.Append(shell.PlaceUVs(std::sqrt(fill / area), {between(0, 1), between(0, 1)}));
    return mesh;
}
