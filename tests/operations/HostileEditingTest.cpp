/*
 * Runs random commands with extreme settings and random selections on random meshes, to show that
 * UVs stay finite and that undo restores what was there. Each trial keeps one object through all
 * its steps, so a command meets whatever the earlier ones left behind. All choices come from one
 * generator with a fixed seed, which makes a failing trial and step repeatable as long as the
 * order of the draws stays the same.
 */
#include "support/CommandTest.h"

#include "sdk/desktop/Dialogs.h"

#include <climits>

namespace {

/// Each command with its undo name, if it has one.
const std::pair<const char*, const char*> commands[] = {
    {"SelectBySmoothingGroups", "Edge Select"},
    {"SelectByMaterialIDs", "Edge Select"},
    {"SelectBySeams", "Edge Select"},
    {"SelectByAngle", "Edge Select"},
    {"SelectEdgeLoops", "Edge Loop Select"},
    {"SelectEdgeRings", "Edge Loop Select"},
    {"SelectByGroupID", "Face Select"},
    {"SelectUVShells", nullptr},
    {"BreakEdges", "Edge Break"},
    {"StitchEdges", "Edge Stitch"},
    {"AlignShellByEdgeH", "Align Shell By Edge H"},
    {"AlignShellByEdgeV", "Align Shell By Edge V"},
    {"RotateByAngleCW", "Rotate By Angle CW"},
    {"RotateByAngleCCW", "Rotate By Angle CCW"},
    {"ScaleByPercent", "Scale UV Shell"},
    {"SortBySizeH", "Sort By Size H"},
    {"SortBySizeV", "Sort By Size V"},
    {"RotateToOptimal", "Straighten UV"},
    {"PerformPlanar", "Planar UV"},
    {"PerformStraighten", "Straighten UV"},
    {"NormalizeUVShells", "Set Texel Density"},
    {"GetTexelDensityValue", nullptr},
    {"GroupClusters", nullptr},
    {"SmoothByUVShells", "Smoothing Group Changed"},
    {"PerformCleanUp", nullptr},
};

class HostileEditingTest : public CommandTest
{
protected:
    template <class T>
    T OneOf(std::initializer_list<T> values)
    {
        // The list must not be empty, as the remainder would then divide by zero.
        return values.begin()[random() % values.size()];
    }

    void ChooseSettings()
    {
        // Besides plain values, these cover zero, a negative, a denormal (1e-40f), the largest
        // float, infinity and not-a-number. Every field is drawn anew at each step.
        for (float* value : {&settings.texelDensity, &settings.rotationAngle, &settings.scale.x,
                             &settings.scale.y, &settings.selectByAngleValue, &settings.smoothAngle})
            *value = OneOf({0.f, 45.f, 150.f, -1.f, 1e-40f, FLT_MAX, INFINITY, NAN});
        for (int* value : {&settings.textureSize, &settings.sortPadding, &settings.groupID})
            *value = OneOf({0, 2, 2048, -1, INT_MAX, INT_MIN});
    }

    void ChooseSelection(INode& node)
    {
        using enum SubObjectLevel;
        const SubObjectLevel level = OneOf({Vertex, Edge, Polygon});
        SelectAll(node, level);
        std::vector<int> elements = Selected(node, level);
        // Each element is dropped with even chance, so the selection may end up empty, partial or
        // complete.
        std::erase_if(elements, [&](int) { return random() % 2 == 0; });
        Select(node, level, elements);
    }

    std::mt19937 random{5};
};

TEST_F(HostileEditingTest, AnySequenceOfCommandsKeepsUVsFiniteAndUndoExact)
{
    for (std::size_t trial = 0; trial < 90; ++trial) {
        // Takes the objects of earlier trials out of the selection, so that the commands work on
        // this trial's object.
        scene.SelectNodes({});
        // The small meshes take turns by trial number, so each is joined to several different
        // random meshes.
        INode& node =
            AddPoly(HostileMesh(random, 24).Append(SmallMeshes()[trial % SmallMeshes().size()].recipe));
        for (int step = 0; step < 40; ++step) {
            const auto& command = commands[random() % std::size(commands)];
            SCOPED_TRACE(testing::Message()
                         << "trial " << trial << ", step " << step << ": " << command.first);
            ChooseSettings();
            ChooseSelection(node);
            // The answer must be waiting before the command runs, since a dialog would ask for it
            // during the call. It is cleared afterwards, so that one left unused does not reach a
            // later step.
            host::AnswerNextDialog(true);
            // Commands without an undo name are just called; for them the finite UVs are the one
            // thing checked.
            if (command.second)
                ExpectUndoable(node, command.second, [&] { Call(command.first); });
            else
                Call(command.first);
            host::ClearDialogAnswer();
            // Stops the whole test at the first bad UV, because later steps would start from it
            // and hide which command was at fault.
            ASSERT_TRUE(HasFiniteUVs(node));
        }
    }
}

} // namespace
