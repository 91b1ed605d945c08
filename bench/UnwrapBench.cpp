#include "support/CommandTest.h"

#include "operations/unwrap/UnwrapCommands.h"

#include <Eigen/SparseCholesky>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <fstream>

namespace {

constexpr int domeSide = 316;

/// One object with every face selected, in a scene that is emptied again afterwards.
struct LoadedMesh
{
    explicit LoadedMesh(const MeshRecipe& recipe) : node(AddPoly(recipe))
    {
        SelectAll(node, SubObjectLevel::Polygon);
    }
    ~LoadedMesh()
    {
        host::GetScene().Replace({}, NOTIFY_SYSTEM_POST_RESET);
        host::GetScene().DeliverEvents();
    }

    INode& node;
};

MeshRecipe Dome()
{
    return Surface(domeSide, domeSide, [](float s, float t) {
        const float x = s - 0.5f, y = t - 0.5f;
        return Point3(x, y, std::sqrt(0.6f - x * x - y * y));
    });
}

double Seconds(const std::function<void()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// What Eigen alone takes to factorise a Laplacian of the dome's triangles. The weights make no difference.
double BareFactorisationSeconds()
{
    const MeshRecipe dome = Dome();
    std::vector<Eigen::Triplet<double>> entries = {{0, 0, 1}};
    for (const std::vector<int>& quad : dome.faces)
        for (const auto& [from, to] : {std::pair(0, 1), {1, 2}, {2, 3}, {3, 0}, {0, 2}})
            for (const auto& [row, column] : {std::pair(quad[from], quad[to]), {quad[to], quad[from]}})
                entries.insert(entries.end(), {{row, column, -1}, {row, row, 1}});
    Eigen::SparseMatrix<double> laplacian(std::ssize(dome.points), std::ssize(dome.points));
    laplacian.setFromTriplets(entries.begin(), entries.end());
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> factors;
    // Like the commands, it starts without spare memory.
    malloc_trim(0);
    return Seconds([&] { factors.compute(laplacian); });
}

/// Makes the process's peak start again from the memory that is in use now.
void ResetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << 5;
}

double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

/// Meant to stay within twice the bare factorisation, and within 250 MB for the whole process.
void UnwrapDome(benchmark::State& state, const char* command)
{
    const double bare = BareFactorisationSeconds();
    const LoadedMesh dome(Dome());
    ResetPeakMemory();
    for (auto _ : state)
        state.counters["timesBareLDLT"] = Seconds([&] { Call(command); }) / bare;
    state.counters["peakMB"] = PeakMegabytes();
}

/// On data that outlive the command, as the view's do. Meant to stay within a fifth of the first flatten.
void FlattenDomeAgain(benchmark::State& state)
{
    const LoadedMesh dome(Dome());
    const auto data = CreateUVClusterData(&dome.node, 1);
    const auto flatten = [&] { PerformARAP({data.get()}, false); };
    const double first = Seconds(flatten);
    for (auto _ : state)
        state.counters["shareOfFirst"] = Seconds(flatten) / first;
}

/// Ten times the shells are meant to take at most 15 times as long.
void UnwrapShells(benchmark::State& state, const char* command)
{
    const LoadedMesh shells(ManyShells(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // Otherwise only the small mesh would find its memory waiting, and be spared the page faults.
        state.PauseTiming();
        malloc_trim(0);
        state.ResumeTiming();
        Call(command);
    }
}

void InMilliseconds(benchmark::internal::Benchmark* run)
{
    run->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK_CAPTURE(UnwrapDome, Flatten, "PerformARAP")->Apply(InMilliseconds)->Iterations(1);
BENCHMARK_CAPTURE(UnwrapDome, Pull, "PerformHarmonicCircle")->Apply(InMilliseconds)->Iterations(1);
BENCHMARK(FlattenDomeAgain)->Apply(InMilliseconds)->Iterations(1);
BENCHMARK_CAPTURE(UnwrapShells, Flatten, "PerformARAP")->Apply(InMilliseconds)->Arg(1'000)->Arg(10'000);
BENCHMARK_CAPTURE(UnwrapShells, Pull, "PerformHarmonicCircle")
    ->Apply(InMilliseconds)
    ->Arg(1'000)
    ->Arg(10'000);
