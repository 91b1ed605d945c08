#include "support/ViewTest.h"

#include "view/picking/QuadTree.h"

#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>

namespace {

/// A test fixture, outside a test.
template <class Fixture>
struct Bench final : Fixture
{
    void TestBody() override {}
};

double ResidentMegabytes()
{
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

/// From the command to the first picture. The memory is the whole process's, so run one of these at a time.
void OpenToolOn(benchmark::State& state, const MeshRecipe& mesh)
{
    const Bench<ViewTest> fixture;
    AddPoly(mesh);
    for (auto _ : state) {
        OpenTool();
        state.PauseTiming();
        state.counters["residentMB"] = ResidentMegabytes();
        CloseTool();
        state.ResumeTiming();
    }
}

/// A small character: some 3,000 quads in 13 shells.
void OpenToolOnSmallModel(benchmark::State& state)
{
    MeshRecipe mesh;
    for (int shell = 0; shell < 13; ++shell)
        mesh.Append(Grid(15, 15).PlaceUVs(0.2f, Point2(shell % 4, shell / 4) * 0.25f));
    OpenToolOn(state, mesh);
}

void OpenToolOnShells(benchmark::State& state)
{
    OpenToolOn(state, ManyShells(static_cast<int>(state.range(0))));
}

/// The CPU column is what the whole process uses in one second with the tool open.
void IdleTool(benchmark::State& state)
{
    const Bench<ViewTest> fixture;
    AddPoly(ManyShells(100));
    OpenTool();
    const auto runEventLoop = [] {
        QEventLoop loop;
        QTimer::singleShot(std::chrono::seconds(1), &loop, &QEventLoop::quit);
        loop.exec();
    };
    runEventLoop();
    for (auto _ : state)
        runEventLoop();
}

/// One shell of 100,000 quads; with `stray`, one of its vertices lies far out.
std::unique_ptr<UVClusterData> LargeShell(bool stray)
{
    MeshRecipe mesh = Grid(400, 250);
    if (stray)
        mesh.uvs[0] = {-500, -500, 0};
    return CreateUVClusterData(&AddPoly(mesh), 1);
}

void BuildPickingTree(benchmark::State& state)
{
    const Bench<SceneTest> fixture;
    const auto data = LargeShell(false);
    for (auto _ : state)
        data->RebuildQuadTrees();
}

/// The faces under a point, and the edges within the reach of the cursor.
void PointQuery(benchmark::State& state)
{
    const Bench<SceneTest> fixture;
    const auto data = LargeShell(state.range(0) != 0);
    data->RebuildQuadTrees();
    const QuadTree& tree = *data->shells[0]->quadTree;
    std::mt19937 random;
    std::uniform_real_distribution<float> place(0, 0.625f);
    for (auto _ : state) {
        const Point2 uv{place(random), place(random)};
        benchmark::DoNotOptimize(tree.FindFacesContaining(uv));
        benchmark::DoNotOptimize(tree.FindEdgesNear(uv, 0.04f));
    }
}

constexpr auto ms = benchmark::kMillisecond;

BENCHMARK(OpenToolOnSmallModel)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(ms);
BENCHMARK(OpenToolOnShells)
    ->ArgName("shells")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(ms);
BENCHMARK(IdleTool)->Iterations(2)->MeasureProcessCPUTime()->Unit(ms);
BENCHMARK(BuildPickingTree)->UseRealTime()->Unit(ms);
BENCHMARK(PointQuery)->ArgName("stray")->DenseRange(0, 1)->Unit(ms);

} // namespace
