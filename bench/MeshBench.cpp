#include "support/MeshBuilders.h"

#include <benchmark/benchmark.h>

namespace {

void FillIn(benchmark::State& state, MeshRecipe (*make)())
{
    MNMesh mesh = make().Build();
    for (auto _ : state) {
        mesh.setNumFaces(mesh.FNum());
        mesh.FillInMesh();
    }
}

/// The mesh work of an unwrap, with every border filled.
void BuildAndClose(benchmark::State& state, MeshRecipe (*make)())
{
    const MeshRecipe recipe = make();
    for (auto _ : state) {
        MNMesh mesh = recipe.Build();
        mesh.ClearMap(1);
        mesh.Triangulate();
        MNMeshBorder border;
        mesh.GetBorder(border, MNM_SL_OBJECT, MN_SEL);
        mesh.FillInBorders(border);
        mesh.Triangulate();
    }
}

MeshRecipe LargePole()
{
    return Pole(100'000);
}

/// A border of long, thin spikes, half of whose corners are concave.
MeshRecipe Spikes()
{
    MeshRecipe mesh = LargePole();
    for (std::size_t i = 0; i < mesh.points.size(); i += 2)
        mesh.points[i] = mesh.points[i] / 2;
    return mesh;
}

/// A border of no area, as a collapsed row leaves.
MeshRecipe Collapsed()
{
    MeshRecipe mesh = LargePole();
    for (Point3& point : mesh.points)
        point.y = 0;
    return mesh;
}

} // namespace

BENCHMARK_CAPTURE(FillIn, MillionQuads, [] { return Grid(1000, 1000); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FillIn, Pole, LargePole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndClose, SmallShell, [] { return Grid(4, 4); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildAndClose, LargeShell, [] { return Grid(316, 316); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndClose, Pole, LargePole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndClose, Spikes, Spikes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildAndClose, Collapsed, Collapsed)->Unit(benchmark::kMillisecond);
