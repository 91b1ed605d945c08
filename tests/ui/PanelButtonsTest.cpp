/*
 * Clicks the buttons of the tool window and checks the effect on the mesh, the undo history, the
 * settings and the host's selection level. The fixture opens the tool on one mesh shaped so that
 * commands can be told apart. Changes made from the host's side are followed by `host::Settle`, so
 * that the window has caught up before the next click.
 */
#include "ui/ToolWindowFixture.h"

#include <QTemporaryDir>

namespace {

using enum SubObjectLevel;
using testing::ElementsAre;
using testing::IsEmpty;

/// Two sheared shells of a bent grid, on which no two commands give the same result.
MeshRecipe BentSheet()
{
    // The bend keeps the faces from being alike, and the shear keeps the shells from being
    // upright: UV (1, 1) goes to (0.5, 0.45). The last row of four faces then becomes the second
    // shell.
    MeshRecipe sheet = Surface(4, 4, [](float s, float t) { return Point3(s, 2 * t, s * s + 0.3f * t * t); });
    for (Point3& uv : sheet.uvs)
        uv = Point3(0.4f * uv.x + 0.1f * uv.y, 0.3f * uv.y + 0.15f * uv.x, 0);
    return sheet.Detach({12, 13, 14, 15}, {0.3f, 0.4f});
}

class PanelButtons : public ToolWindowFixture
{
protected:
    PanelButtons()
    {
        // Two different faces stand out, one by smoothing group and one by material, so selecting
        // by either gives a different set of edges.
        MeshOf(node).f[0].smGroup = 4;
        MeshOf(node).f[3].material = 1;
        OpenTool();
    }

    void SelectAndSettle(SubObjectLevel level, const std::vector<int>& elements)
    {
        Select(node, level, elements);
        host::Settle();
    }

    /// The size of the first shell, whose map vertices come first.
    Point2 ShellSize()
    {
        // The first shell keeps three rows of four faces, thus 4 × 5 = 20 map vertices, and 19 is
        // the corner opposite 0.
        const UVVert diagonal = MapOf(node).v[19] - MapOf(node).v[0];
        return {diagonal.x, diagonal.y};
    }

    static std::vector<std::string> CheckedLevels()
    {
        std::vector<std::string> checked;
        for (const char* name : {"Vertex", "Edge", "Border", "Polygon", "Element"})
            if (Button("Subobject Selection", name).isChecked())
                checked.emplace_back(name);
        return checked;
    }

    // Initialised before the constructor's body runs, which already edits this mesh and opens the
    // tool.
    INode& node = AddPoly(BentSheet());
};

// Each button and its function start from the same mesh, because every run is undone before the
// next. A round therefore compares two results of one starting state.
TEST_F(PanelButtons, EachDoesWhatItsPublishedFunctionDoes)
{
    const struct
    {
        const char* page;
        const char* caption;
        const char* function;
        const char* undoName;
    } buttons[] = {
        {"Subobject Selection", "Loop", "SelectEdgeLoops", "Edge Loop Select"},
        {"Subobject Selection", "Ring", "SelectEdgeRings", "Edge Loop Select"},
        {"Subobject Selection", "Select By Smoothng Groups", "SelectBySmoothingGroups", "Edge Select"},
        {"Subobject Selection", "Select By Material IDs", "SelectByMaterialIDs", "Edge Select"},
        {"Subobject Selection", "Select By Seams", "SelectBySeams", "Edge Select"},
        {"Subobject Selection", "Select Edges By Angle", "SelectByAngle", "Edge Select"},
        {"UV Packing", "Pack UVs", "PackUVShells", "UV Packed"},
        {"Texel Density", "Set Texel Density", "NormalizeUVShells", "Set Texel Density"},
        {"UV Topology", "Stitch", "StitchEdges", "Edge Stitch"},
        {"UV Topology", "Break", "BreakEdges", "Edge Break"},
        {"Flattening", "Init Circle", "PerformHarmonicCircle", "Pull UV"},
        {"Flattening", "Init Square", "PerformHarmonicSquare", "Pull UV"},
        {"Flattening", "Flatten", "PerformARAP", "Flatten UV"},
        {"Flattening", "Planar", "PerformPlanar", "Planar UV"},
        {"Flattening", "Straigten", "PerformStraighten", "Straighten UV"},
        {"Align", "Align Shell By Edge Horizontally", "AlignShellByEdgeH", "Align Shell By Edge H"},
        {"Align", "Align Shell By Edge Vertically", "AlignShellByEdgeV", "Align Shell By Edge V"},
        {"Align", "Rotate To Optimal", "RotateToOptimal", "Straighten UV"},
        {"Rotate", "-", "RotateByAngleCCW", "Rotate By Angle CCW"},
        {"Rotate", "+", "RotateByAngleCW", "Rotate By Angle CW"},
        {"Sort By Size", "Sort H", "SortBySizeH", "Sort By Size H"},
        {"Sort By Size", "Sort V", "SortBySizeV", "Sort By Size V"},
        {"Modeling", "Smooth by UV Shells", "SmoothByUVShells", "Smoothing Group Changed"},
    };
    tool.SetSelectByAngleValue(15);
    tool.SetPackerResolution(64);
    // The three edges are of different kinds: 0-5 lies on the outer border, 1-6 inside the first
    // shell, and 16-17 on the seam between the shells. Stitching needs a seam and breaking needs
    // an inner edge, so both have work to do.
    SelectAndSettle(Edge, {EdgeBetween(MeshOf(node), 0, 5), EdgeBetween(MeshOf(node), 1, 6),
                           EdgeBetween(MeshOf(node), 16, 17)});

    // Starting the list with the untouched mesh makes a button that changes nothing fail the count
    // below.
    std::vector<MeshState> results{MeshState(node)};
    for (const auto& [page, caption, function, undoName] : buttons) {
        SCOPED_TRACE(caption);
        Click(Button(page, caption));
        // Exactly one entry is allowed, so this also proves that the previous round left nothing
        // behind to undo.
        ASSERT_THAT(theHold.UndoNames(), ElementsAre(undoName));
        const MeshState clicked(node);
        EXPECT_EQ(std::ranges::count(results, clicked), 0)
            << "the mesh does not tell this command from another";
        results.push_back(clicked);

        Undo();
        Call(function);
        EXPECT_EQ(MeshState(node), clicked);
        Undo();
    }
}

TEST_F(PanelButtons, StitchAndBreakLeaveTwoLoadedObjectsAlone)
{
    // The tool is reopened after the second node is added so that both are loaded.
    CloseTool();
    INode& other = AddPoly(BentSheet(), "Other");
    OpenTool();
    for (INode* each : {&node, &other})
        Select(*each, Edge, {EdgeBetween(MeshOf(*each), 0, 5), EdgeBetween(MeshOf(*each), 16, 17)});
    host::Settle();
    const MeshState before(node);
    const MeshState otherBefore(other);
    // Taken after the selections, so entries that those may have made do not count against the
    // buttons.
    const std::vector<std::string> history = theHold.UndoNames();

    Click(Button("UV Topology", "Stitch"));
    Click(Button("UV Topology", "Break"));
    EXPECT_EQ(MeshState(node), before);
    EXPECT_EQ(MeshState(other), otherBefore);
    EXPECT_EQ(theHold.UndoNames(), history);
}

// The setting is in percent: 200 and 400 give factors 2 and 4, and the minus buttons divide by
// them, giving 0.5 and 0.25.
TEST_F(PanelButtons, ScaleByTheSettingOrItsInverseAndNeverByInfinity)
{
    const std::pair<const char*, Point2> buttons[] = {
        {"Uniform +", {2, 4}},   {"Uniform -", {0.5f, 0.25f}}, {"X Only +", {2, 1}},
        {"X Only -", {0.5f, 1}}, {"Y Only +", {1, 4}},         {"Y Only -", {1, 0.25f}},
    };
    SelectAndSettle(Polygon, {0});
    tool.SetScale({200, 400});
    for (const auto& [caption, factor] : buttons) {
        // Measured afresh in each round because the scalings pile up on the same shell.
        const Point2 before = ShellSize();
        Click(Button("Scale", caption));
        EXPECT_NEAR(ShellSize().x, before.x * factor.x, 1e-5) << caption;
        EXPECT_NEAR(ShellSize().y, before.y * factor.y, 1e-5) << caption;
    }

    theHold.Flush();
    // Written straight into the settings, since `SetScale` would have the box raise the value to
    // its minimum of 1. The inverse of 0 is infinite, so both clicks must leave no undo entry,
    // which the flush above makes visible.
    settings.scale.x = 0;
    Click(Button("Scale", "Uniform -"));
    Click(Button("Scale", "X Only -"));
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
}

TEST_F(PanelButtons, MeasureGroupAndCleanUp)
{
    SelectAndSettle(Polygon, {12});
    Click(Button("Texel Density", "Get Texel Density"));
    EXPECT_GT(tool.GetTexelDensity(), 100);
    EXPECT_FLOAT_EQ(Field("Texel Density", 0).property("value").toFloat(), tool.GetTexelDensity());

    tool.SetGroupID(7);
    Click(Button("Grouping", "Group"));
    // Clearing the selection first shows that the faces come from the group. Just face 12 was
    // selected when grouping, yet its whole shell comes back.
    SelectAndSettle(Polygon, {});
    Click(Button("Grouping", "Select Group"));
    EXPECT_THAT(Selected(node, Polygon), ElementsAre(12, 13, 14, 15));
    EXPECT_THAT(theHold.UndoNames(), ElementsAre("Face Select"));

    // The answer has to be waiting before the click that raises the dialog. Cleaning up also
    // empties the history, which held "Face Select" until then.
    host::AnswerNextDialog(true);
    Click(Button("Modeling", "Perform Clean Up"));
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
}

TEST_F(PanelButtons, OpenFadeAndRemoveTheBackdrop)
{
    const QTemporaryDir folder;
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    ASSERT_TRUE(image.save(folder.filePath("image.png")));
    const auto showsImage = [] {
        const QImage picture = ViewPicture();
        // The image is one flat colour, so a single pixel near the right edge is enough to find
        // it.
        return picture.pixelColor(picture.width() - 10, 25) == Qt::magenta;
    };

    host::AnswerNextDialog(folder.filePath("image.png").toStdString());
    Click(Button("Backdrop Image", "Open Image"));
    // End takes the opacity slider to its maximum. At the default opacity the backdrop would blend
    // with what lies beneath, and no pixel would be pure magenta.
    QTest::keyClick(&Field("Backdrop Image", 2), Qt::Key_End);
    EXPECT_TRUE(WaitUntil(showsImage));
    Click(Button("Backdrop Image", "Remove"));
    EXPECT_TRUE(WaitUntil(std::not_fn(showsImage)));
}

TEST_F(PanelButtons, LevelButtonsSetTheHostsLevelAndFollowIt)
{
    // The captions stand in the order of the host's levels, so the counter runs from 1 for Vertex
    // to 5 for Element.
    for (int level = 1; const char* name : {"Vertex", "Edge", "Border", "Polygon", "Element"}) {
        Click(Button("Subobject Selection", name));
        EXPECT_EQ(scene.GetSubObjectLevel(), SubObjectLevel{level++});
        EXPECT_THAT(CheckedLevels(), ElementsAre(name));
    }
    // Element is still on from the loop, so this second click switches it off and returns to the
    // object level.
    Click(Button("Subobject Selection", "Element"));
    EXPECT_EQ(scene.GetSubObjectLevel(), SubObjectLevel::Object);
    EXPECT_THAT(CheckedLevels(), IsEmpty());

    SelectAndSettle(Edge, {});
    EXPECT_THAT(CheckedLevels(), ElementsAre("Edge"));

    // With no node selected the click cannot take effect, and the button must not stay down.
    scene.SelectNodes({});
    Click(Button("Subobject Selection", "Vertex"));
    EXPECT_THAT(CheckedLevels(), IsEmpty());
}

} // namespace
