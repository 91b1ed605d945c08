/*
 * Measures how long cluster data take to build and how many heap bytes they hold for each face.
 * The two benchmarks only choose the mesh; a shared function does the rest.
 */
#include "support/SceneTest.h"

#include "model/UVClusterData.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

double AllocatedBytes()
{
    // Blocks that malloc maps on their own are counted in hblkhd alone, so large arrays would be
    // missed without it.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

void BuildClusterData(benchmark::State& state, const MeshRecipe& recipe)
{
    INode& node = AddPoly(recipe);
    const double before = AllocatedBytes();
    for ([[maybe_unused]] const auto iteration : state) {
        const auto data = CreateUVClusterData(&node, 1);
        // Read while the data are still alive; they are freed, within the timing, as the iteration
        // ends.
        state.counters["bytes_a_face"] = (AllocatedBytes() - before) / data->faceCount;
    }
    host::GetScene().Replace({}, NOTIFY_SYSTEM_POST_NEW);
}

void BuildManyShells(benchmark::State& state)
{
    BuildClusterData(state, ManyShells(static_cast<int>(state.range(0))));
}

void BuildMillionQuads(benchmark::State& state)
{
    BuildClusterData(state, Grid(1000, 1000));
}

} // namespace

BENCHMARK(BuildManyShells)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BuildMillionQuads)->Unit(benchmark::kMillisecond)->UseRealTime();
