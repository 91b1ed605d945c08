#include "support/IrregularShells.h"
#include "support/ViewTest.h"

#include <benchmark/benchmark.h>

#include <sched.h>

namespace {

/// An open tool, outside a test.
struct PackerScene : ViewTest
{
    explicit PackerScene(const MeshRecipe& mesh)
    {
        AddPoly(mesh);
        OpenTool();
        settings.packSelected = false;
    }

    void TestBody() override {}

    using ViewTest::listener;
    using ViewTest::settings;
};

/// Keeps this thread, and those that it starts, on two of its cores until the result is destroyed.
Registration UseTwoCores()
{
    cpu_set_t all, two;
    sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&two);
    for (int core = 0; core < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++core)
        if (CPU_ISSET(core, &all))
            CPU_SET(core, &two);
    sched_setaffinity(0, sizeof two, &two);
    return Registration([all] { sched_setaffinity(0, sizeof all, &all); });
}

/// The whole command, with the view's refresh, at 512 pixels and padding 1 on shells that fill 60%.
void Pack(benchmark::State& state, bool onTwoCores)
{
    PackerScene scene(IrregularShells(static_cast<int>(state.range(0)), 0.6f));
    scene.settings.packerNumThreads = static_cast<int>(state.range(1));
    const Registration cores = onTwoCores ? UseTwoCores() : Registration();
    for (auto _ : state) {
        scene.listener.clear();
        Call("PackUVShells");
        state.PauseTiming();
        state.SetLabel(scene.listener.substr(0, scene.listener.find('\n')));
        Undo();
        state.ResumeTiming();
    }
}

void Describe(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"shells", "threads"})->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(Pack, AllCores, false)->Apply(Describe)->ArgsProduct({{64, 2000}, {1, 6}});
BENCHMARK_CAPTURE(Pack, TwoCores, true)->Apply(Describe)->ArgsProduct({{2000}, {1, 16}});
