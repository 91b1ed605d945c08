/*
 * Times whole editing commands, picked by name, on meshes made for the arguments 1,000 and 10,000.
 * Initialising a constant registers one benchmark per command before main starts, and all of them
 * share one function. That function builds a new scene for each iteration and empties it again
 * with the clock stopped, so that no run works on what the one before it left behind.
 */
#include "support/CommandTest.h"

#include "sdk/desktop/Dialogs.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

/// A whole command with the view closed, on a fresh mesh of small shells with everything selected.
void Edit(benchmark::State& state, const std::string& command)
{
    const MeshRecipe recipe = ManyShells(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        INode& node = AddPoly(recipe);
        SelectAll(node, SubObjectLevel::Polygon);
        SelectAll(node, SubObjectLevel::Edge);
        // Gives the stitching edges that have just been broken; the clock is still stopped, so the
        // breaking is not counted.
        if (command == "StitchEdges")
            Call("BreakEdges");
        // Has to be in place before the call, as nobody is there to answer a dialog. It is cleared
        // after the call, so that an unused answer does not reach the next iteration.
        host::AnswerNextDialog(true);
        // Otherwise only the small mesh would find its memory waiting, and be spared the page faults.
        malloc_trim(0);
        state.ResumeTiming();

        Call(command);

        state.PauseTiming();
        host::ClearDialogAnswer();
        // Without this the nodes would pile up from one iteration to the next.
        host::GetScene().Replace({}, NOTIFY_SYSTEM_POST_RESET);
        host::GetScene().DeliverEvents();
        state.ResumeTiming();
    }
}

const bool registered = [] {
    for (const std::string command : {"SelectBySmoothingGroups",
                                      "SelectByMaterialIDs",
                                      "SelectBySeams",
                                      "SelectByAngle",
                                      "SelectEdgeLoops",
                                      "SelectEdgeRings",
                                      "SelectByGroupID",
                                      "SelectUVShells",
                                      "BreakEdges",
                                      "StitchEdges",
                                      "AlignShellByEdgeH",
                                      "RotateByAngleCW",
                                      "ScaleByPercent",
                                      "SortBySizeH",
                                      "RotateToOptimal",
                                      "PerformPlanar",
                                      "PerformStraighten",
                                      "NormalizeUVShells",
                                      "GetTexelDensityValue",
                                      "GroupClusters",
                                      "SmoothByUVShells",
                                      "PerformCleanUp"})
        benchmark::RegisterBenchmark(("Edit/" + command).c_str(), Edit, command)
            ->Arg(1'000)
            ->Arg(10'000)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
