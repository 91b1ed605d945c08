// The steps of working in the view, apart from drawing, on 100,000 quads.

#include "support/ViewTest.h"

#include <benchmark/benchmark.h>

namespace {

/// The tool, open on the mesh that the first argument names, at the level that the second does.
class OpenView : public ViewTest
{
public:
    explicit OpenView(const benchmark::State& state)
        : node(AddPoly(state.range(0) == 1 ? Grid(316, 317) : ManyShells(6250))),
          level(static_cast<SubObjectLevel>(state.range(1))),
          view(OpenTool())
    {
        Select(node, level, {});
    }

    INode& node;
    SubObjectLevel level;
    HalvexView& view;

private:
    void TestBody() override {}
};

/// Points that wander over the unit square.
Point2 NextPlace(int& step)
{
    const auto t = static_cast<float>(++step);
    return Point2(1 + std::sin(t), 1 + std::cos(1.7f * t)) / 2;
}

void HoverPick(benchmark::State& state)
{
    const OpenView open(state);
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(open.view.PickHover(NextPlace(step)));
}

/// A rectangle that stops just short of two sides, so that it selects nearly all and still has to search.
void MarqueeStep(benchmark::State& state)
{
    const OpenView open(state);
    for (auto _ : state)
        open.view.BoxSelect(*open.view.Mode(), {{-1, -1}, {0.99f, 0.99f}});
}

/// The dearest drag, a move, whose gizmo follows the selection.
void DragStep(benchmark::State& state)
{
    const OpenView open(state);
    SelectAll(open.node, open.level);
    UVClusterData& data = *open.view.CollectClusterData()[0];
    data.SnapshotUVs();
    int step = 0;
    for (auto _ : state) {
        const Registration quiet = open.view.PauseSelectionCallback();
        data.MoveSelectedUVs(*open.view.Mode(), NextPlace(step));
        open.view.RefitGizmo(false);
    }
}

void OnLargeMeshes(benchmark::internal::Benchmark* run)
{
    run->ArgNames({"shells", "level"})->ArgsProduct({{1, 6250}, {1, 2, 4}});
    run->Unit(benchmark::kMillisecond)->Iterations(100);
}

} // namespace

BENCHMARK(HoverPick)->Apply(OnLargeMeshes);
BENCHMARK(MarqueeStep)->Apply(OnLargeMeshes);
BENCHMARK(DragStep)->Apply(OnLargeMeshes);
