#include "support/MeshBuilders.h"

#include "app/ObjFile.h"
#include "sdk/scene/EditablePoly.h"

#include <benchmark/benchmark.h>

namespace {

/// A wavy sheet of `side` by `side` quads, whose numbers need all their digits.
host::NodeList Sheet(int side)
{
    const auto waves = [](float s, float t) { return Point3(s / 3, t / 3, std::sin(9 * s + 7 * t)); };
    return {
        std::make_shared<INode>("sheet", std::make_unique<EditablePoly>(Surface(side, side, waves).Build()))};
}

/// Parses the text and builds the mesh with its edges.
void ReadObj(benchmark::State& state)
{
    const std::string text = host::FormatObj(Sheet(static_cast<int>(state.range(0))), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(host::ParseObj(text, "sheet.obj"));
    state.SetBytesProcessed(state.iterations() * std::ssize(text));
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

BENCHMARK(ReadObj)->ArgName("side")->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
