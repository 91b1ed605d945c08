/*
 * Follows the view from opening to closing, first inside the test process and then in a separate
 * host process that is fed a script. The in-process tests open the tool on nodes they have just
 * built, then look at the loaded shells, the callbacks, widgets and OpenGL objects that remain.
 * The host tests compare the whole output, so that a view that cannot open costs one line per
 * attempt and the script still runs to its end.
 */
#include "support/HostProcess.h"
#include "support/RealInput.h"
#include "support/ViewTest.h"
#include "support/VirtualDisplay.h"

#include "view/picking/QuadTree.h"

#include <GLFW/glfw3.h>
#include <QApplication>
#include <QImage>
#include <QProcess>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

using ViewLifecycle = ViewTest;

// Saving is checked with EXPECT because the ASSERT macros return without a value, which a function
// that returns a string cannot do.
std::string WriteImage(const ScratchFolder& folder)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(image.save(QString::fromStdString(folder.Path("red.png"))));
    return folder.Path("red.png");
}

/// OpenGL hands out small numbers as names.
int CountGLObjects()
{
    // Each glIs call yields 1 or 0, so the sum counts objects. Buffers and textures are numbered
    // separately, so one number can count more than once. The view's context has to be current.
    int count = 0;
    for (GLuint name = 1; name < 10'000; ++name)
        count += glIsBuffer(name) + glIsTexture(name) + glIsVertexArray(name) + glIsProgram(name);
    return count;
}

TEST_F(ViewLifecycle, LoadsTheSelectedNodesThatHaveUVsInTheOrderOfSelection)
{
    INode& first = AddPoly(Box());
    INode& light = AddSelectedNode(std::make_unique<Object>(), "Light");
    INode& second = AddPoly(Grid(2, 2));
    AddPoly(Grid(1, 1), "Unselected");
    // The selection runs against the order of creation, so a result in scene order would fail. The
    // light has no UVs and is left out from between the two.
    scene.SelectNodes({&second, &light, &first});

    EXPECT_THAT(OpenTool().CollectClusterData(), ElementsAre(testing::Field(&UVClusterData::node, &second),
                                                             testing::Field(&UVClusterData::node, &first)));
    EXPECT_EQ(listener, "INIT HalvexShader\nINIT HalvexBackdropShader\n");
}

TEST_F(ViewLifecycle, PickingFollowsMovedUVsOnceNoHoldIsOpen)
{
    INode& node = AddPoly(Grid(1, 1));
    HalvexView& view = OpenTool();
    // The reference is kept across the refresh and the update below, so both must change this
    // shell in place and not replace it.
    const UVCluster& shell = *view.FindClusterData(&node)->shells[0];
    for (UVVert& uv : MapOf(node).v)
        uv.x += 2;

    // While the hold is open the refresh leaves the bounds at their old minimum of 0, although the
    // UVs already start at 2. The move was made outside the hold, so Cancel does not take it back.
    theHold.Begin();
    view.RefreshUVs();
    EXPECT_EQ(shell.bounds.min.x, 0);
    theHold.Cancel();

    view.UpdateShellBounds();
    EXPECT_EQ(shell.bounds.min.x, 2);
    // The moved square covers 2 to 3 in u, so its middle is found only if the tree was rebuilt
    // along with the bounds.
    EXPECT_EQ(shell.quadTree->FindFacesContaining({2.5f, 0.5f}).size(), 1);
}

TEST_F(ViewLifecycle, ACloseRequestOnTheViewWindowClosesTheTool)
{
    AddPoly(Box());
    RealInput().RequestClose(OpenTool().NativeWindow());
    // The request reaches the view as a window event, so the tool closes some time after the call
    // above returns.
    ASSERT_TRUE(WaitUntil([] { return !GetHalvexView(); }));
    EXPECT_EQ(GetViewWindow(), nullptr);
    EXPECT_EQ(OpenTool().CollectClusterData().size(), 1);
}

// Under AddressSanitizer this also finds memory that is lost.
TEST_F(ViewLifecycle, OpeningAndClosingLeavesNothingBehind)
{
    const ScratchFolder folder;
    const std::string image = WriteImage(folder);
    SelectAll(AddPoly(Box()), SubObjectLevel::Polygon);
    // Both counts are taken before the first opening, so anything that even one round leaves
    // behind shows up at the end.
    const int callbacks = scene.NumCallbacks();
    const int widgets = QApplication::allWidgets().size();

    for (int round = 0; round < 20; ++round) {
        OpenTool();
        // The answer has to be in place before the command runs, since the command is what brings
        // up the dialog.
        host::AnswerNextDialog(image);
        Call("LoadBackdrop");
        CloseTool();
        ASSERT_EQ(GetHalvexView(), nullptr);
    }
    EXPECT_EQ(scene.NumCallbacks(), callbacks);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_EQ(glfwGetCurrentContext(), nullptr);
}

TEST_F(ViewLifecycle, WorkInAnOpenViewPilesUpNoGLObjects)
{
    const ScratchFolder folder;
    const std::string image = WriteImage(folder);
    SelectAll(AddPoly(Box()), SubObjectLevel::Polygon);
    HalvexView& view = OpenTool();
    const auto work = [&] {
        view.Reload();
        view.RefreshUVs();
        view.PickHover({0.1f, 0.1f});
        host::AnswerNextDialog(image);
        Call("LoadBackdrop");
    };

    // The first pass may create objects that are then kept, such as the backdrop's texture, so the
    // count starts after it. From there a single object lost per pass would raise the count by 3.
    work();
    const int objects = CountGLObjects();
    for (int round = 0; round < 3; ++round)
        work();
    EXPECT_EQ(CountGLObjects(), objects);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

// The last line prints the mapping channel, so a final 1 in the output shows that the script went
// on after both openings, whether or not they gave a view.
const std::string openTwiceAndGoOn = "KVZellInterface.OpenHalvex()\n"
                                     "KVZellInterface.LoadBackdrop()\n"
                                     "close\n"
                                     "KVZellInterface.OpenHalvex()\n"
                                     "KVZellInterface.MappingChannel\n";

TEST(ViewInTheHost, ClosesAndReopensFromAScript)
{
    const HostResult result = HostProcess{.folder = {}, .withDisplay = true}.RunScript(openTwiceAndGoOn);
    EXPECT_EQ(result.status, 0) << result.err;
    // The shaders are announced twice because the second opening sets them up anew.
    EXPECT_THAT(result.out, MatchesRegex("(INIT HalvexShader\nINIT HalvexBackdropShader\n){2}1\n"));
}

TEST(ViewInTheHost, SaysInOneLineThatThereIsNoDisplay)
{
    const HostResult result = HostProcess().RunScript(openTwiceAndGoOn);
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, MatchesRegex("(Halvex cannot open its view: [^\n]*DISPLAY[^\n]*\n){2}1\n"));
    EXPECT_THAT(result.err, IsEmpty());
}

TEST(ViewInTheHost, SaysThereIsNoDisplayWhenOneComesUpOnlyAfterTheHostStarted)
{
    const QString display = QString::fromStdString(UnusedDisplayName());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(HALVEX_HOST_PATH, {"--batch", "--script", "-"});
    // Once the host answers a line, it has looked for the display and found none.
    host.write("KVZellInterface.MappingChannel\n");
    // This wait fixes the order: the X server below must start only after the host has looked for
    // a display. The answer stays in the buffer, so the final match begins with its 1.
    ASSERT_TRUE(host.waitForReadyRead(60'000));

    const VirtualServer server({.name = display.toStdString()});
    host.write("KVZellInterface.OpenHalvex()\nKVZellInterface.MappingChannel\n");
    // The host reads its script from standard input, and the end of that input lets it finish.
    host.closeWriteChannel();
    ASSERT_TRUE(host.waitForFinished(60'000));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << host.readAllStandardError().toStdString();
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_THAT(host.readAllStandardOutput().toStdString(),
                MatchesRegex("1\nHalvex cannot open its view: [^\n]*DISPLAY[^\n]*\n1\n"));
}

TEST(ViewInTheHost, SaysInOneLineThatOpenGLIsTooOld)
{
    // Mesa then reports version 2.1, below the 3.3 that the view needs, while the display itself
    // works.
    const HostResult result =
        HostProcess{.folder = {}, .withDisplay = true, .variables = {{"MESA_GL_VERSION_OVERRIDE", "2.1"}}}
            .RunScript(openTwiceAndGoOn);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out,
                MatchesRegex("(Halvex cannot open its view: OpenGL 3.3 is not available\n){2}1\n"));
}

TEST(ViewInTheHost, SaysInOneLineWhyADisplayWithoutOpenGLGivesNoView)
{
    // Here the display can be reached but offers no GLX, so the message has to name GLX and not
    // DISPLAY.
    const VirtualServer server({.withOpenGL = false});
    const HostResult result =
        HostProcess{.folder = {}, .withDisplay = true, .display = server.Name()}.RunScript(openTwiceAndGoOn);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, MatchesRegex("(Halvex cannot open its view: [^\n]*GLX[^\n]*\n){2}1\n"));
}

} // namespace
