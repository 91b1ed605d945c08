#include "support/MeshBuilders.h"

#include "app/Document.h"
#include "app/ObjFile.h"
#include "sdk/scene/EditablePoly.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>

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

/// Formats the open scene and puts it in place of a file, as File > Save As does.
void SaveObj(benchmark::State& state)
{
    const QTemporaryDir folder;
    const std::string file = folder.filePath("sheet.obj").toStdString();
    std::ofstream(file) << host::FormatObj(Sheet(static_cast<int>(state.range(0))), {});
    host::Document document;
    document.Open(file);
    for (auto _ : state)
        document.Save(file);
    document.New();
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

BENCHMARK(ReadObj)->ArgName("side")->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveObj)->ArgName("side")->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
