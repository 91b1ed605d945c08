#include "support/HostProcess.h"
#include "support/VirtualDisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

// X11 last: its macros would break the Qt headers.
#include "support/XErrorTrap.h"

#include <X11/Xutil.h>

using namespace testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const fs::path binFolder = fs::path(HALVEX_HOST_PATH).parent_path();
const std::string sample = HALVEX_SOURCE_DIR "/examples/props.obj";

void ExpectFailure(const HostResult& result, const std::string& message)
{
    EXPECT_EQ(result.status, 1) << message;
    EXPECT_THAT(result.err, HasSubstr(message));
    EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
}

TEST(CommandLine, ABatchOpensRunsAndSavesWithOrWithoutADisplay)
{
    for (const bool withDisplay : {false, true}) {
        HostProcess host;
        host.withDisplay = withDisplay;
        const HostResult result = host.Run({"--batch", "--script", "-", sample},
                                           "select nodes \"crate\"\nselect faces 2 1\nsave \"\u00e4.obj\"\n"
                                           "print faces\nopen \"\u00e4.obj\"\nprint faces\nsave \"b.obj\"");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "crate: 1 2\n");
        EXPECT_EQ(result.err, "");
        EXPECT_THAT(host.folder.Read("b.obj"),
                    AllOf(HasSubstr("o barrel\n"), Eq(host.folder.Read("\u00e4.obj"))));
    }
}

/// Holds an X server still for most of the time, as a loaded machine does now and then: a moment in which the
/// server lags behind its clients then lasts long enough for a starting host to fall into it.
class ServerLag
{
public:
    explicit ServerLag(pid_t server)
        : pauses([server](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  kill(server, SIGSTOP);
                  std::this_thread::sleep_for(20ms);
                  kill(server, SIGCONT);
                  std::this_thread::sleep_for(1ms);
              }
          })
    {}

private:
    std::jthread pauses;
};

TEST(CommandLine, BatchesOneAfterAnotherRunOnADisplayThatResetsWhenItsLastClientLeaves)
{
    // Each job is the server's only client, as on a build server; each start is a chance for the reset to
    // come between the host's look for the display and Qt's connection, which ends the host.
    const VirtualServer server({.resets = true});
    const ServerLag lag(server.Process());
    // On a server held this still, a host now and then leaves one of Qt's own threads to the leak checker of
    // a sanitized build, which then ends it with an error of its own. What this test checks is that every job
    // runs.
    const std::string sanitizer = qEnvironmentVariable("ASAN_OPTIONS").toStdString();
    const HostProcess host{.folder = {},
                           .withDisplay = true,
                           .display = server.Name(),
                           .variables = {{"ASAN_OPTIONS", sanitizer + ":detect_leaks=0"}}};
    for (int job = 0; job < 24; ++job) {
        const HostResult result = host.RunScript("KVZellInterface.MappingChannel\n");
        ASSERT_EQ(result.status, 0) << "job " << job << ": " << result.err;
        ASSERT_EQ(result.out, "1\n");
    }
}

TEST(CommandLine, TheHelpShowsTheUsage)
{
    const HostResult result = HostProcess().Run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out,
                AllOf(HasSubstr("[options] [SCENE.obj]\nThe host that runs the Halvex UV editor.\n"),
                      HasSubstr("--batch"), HasSubstr("--script <FILE>"),
                      HasSubstr("SCENE.obj        The scene to open.")));
    EXPECT_EQ(result.err, "");
}

TEST(CommandLine, BadInputGivesOneLineAndStatusOne)
{
    const HostProcess host;
    host.folder.Write("bad.obj", "v 0 0 0\nf 1 1 2\n");
    ExpectFailure(host.RunScript("-- first\nopen \"bad.obj\"\nsave \"never.obj\""),
                  "test.hvx:2: bad.obj:2: vertex");
    ExpectFailure(host.RunScript("save \"never.obj\"", "gone.obj"), "gone.obj: cannot be read");
    ExpectFailure(host.RunScript("save \"no/such.obj\""), "test.hvx:1: no/such.obj: cannot be written");
    ExpectFailure(host.Run({"--batch", "--script", "-"}, "\nwrong\nsave \"never.obj\"\n"),
                  "stdin:2: unknown");
    ExpectFailure(host.Run({"--batch", "--script", "gone.hvx"}), "gone.hvx: cannot be read");
    ExpectFailure(host.Run({"--batch", "--fast"}), "fast");
    ExpectFailure(host.Run({"--batch", "a.obj", "b.obj"}), "at most one scene");
    ExpectFailure(host.Run({sample}), "there is no display");
    EXPECT_FALSE(fs::exists(host.folder.Path("never.obj")));
}

TEST(CommandLine, ASaveThatCannotWriteAllOfItsTextLeavesTheOldFileAsItWas)
{
    HostProcess host;
    host.fileSizeLimit = 16 * 1024;
    const std::string kept = "o kept\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    host.folder.Write("keep.obj", kept);
    ExpectFailure(host.RunScript("save \"keep.obj\"", sample),
                  "test.hvx:1: keep.obj: cannot be written: File too large");
    EXPECT_EQ(host.folder.Read("keep.obj"), kept) << "the old file was replaced";
    EXPECT_THAT(QDir(QString::fromStdString(host.folder.Path())).entryList(QDir::Files),
                ElementsAre("keep.obj", "test.hvx"));
}

/// Waits, for half a minute at most and while `host` runs, until `condition` holds, and returns whether it
/// does. Meanwhile what the host writes is read in.
bool WaitWhileRunning(QProcess& host, const std::function<bool()>& condition)
{
    const QDeadlineTimer patience(30s);
    while (!condition() && !patience.hasExpired() && host.state() == QProcess::Running)
        host.waitForReadyRead(10);
    return condition();
}

/// Whether a window of that title is on the display.
bool IsShown(const std::string& title)
{
    const host::XConnection display = host::ConnectToDisplay();
    return FindWindow(display.get(), [&](std::string_view name) { return name == title; }) != 0;
}

/// Asks the host's main window to close, as its title bar's button does, and waits for the host to end; one
/// that will not is killed. A host that ends by itself leaves a record of the code it ran.
void CloseHost(QProcess& host)
{
    const host::XConnection display = host::ConnectToDisplay();
    if (const ::Window window =
            FindWindow(display.get(), [](std::string_view name) { return name.ends_with(" - Halvex Host"); }))
        SendProtocolMessage(display.get(), window, "WM_DELETE_WINDOW");
    if (!host.waitForFinished(10'000)) {
        host.kill();
        host.waitForFinished();
    }
}

/// Starts the host with its main window, and says whether a window of that title shows while it runs.
AssertionResult ShowsWindow(const ScratchFolder& folder, const QStringList& arguments,
                            const std::string& title, const QString& platform = {})
{
    StartVirtualDisplay();
    QProcess host;
    if (!platform.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", platform);
        host.setProcessEnvironment(environment);
    }
    host.setWorkingDirectory(QString::fromStdString(folder.Path()));
    host.start(HALVEX_HOST_PATH, arguments);
    if (!host.waitForStarted())
        return AssertionFailure() << "the host did not start";
    const bool shown = WaitWhileRunning(host, [&] { return IsShown(title); });
    if (title.ends_with(" - Halvex Host")) {
        CloseHost(host);
    } else { // behind a question, which the window waits for
        host.kill();
        host.waitForFinished();
    }
    if (shown)
        return AssertionSuccess();
    return AssertionFailure() << "no window \"" << title
                              << "\": " << host.readAllStandardError().toStdString();
}

TEST(CommandLine, WithoutABatchTheMainWindowShowsOnTheXDisplayWhicheverPlatformIsAsked)
{
    // Also where the desktop asks Qt for another platform: the plugin's views are X windows.
    EXPECT_TRUE(ShowsWindow(ScratchFolder(), {}, "Untitled - Halvex Host", "offscreen"));
}

TEST(CommandLine, InTheWindowAScriptFileStopsAtItsFirstErrorAndTypedLinesGoOn)
{
    StartVirtualDisplay();
    const std::string script = "explode\nsave \"after.obj\"\n";
    for (const bool typed : {false, true}) {
        const ScratchFolder folder;
        folder.Write("bad.hvx", script);
        QProcess host;
        host.setWorkingDirectory(QString::fromStdString(folder.Path()));
        host.start(HALVEX_HOST_PATH, {"--script", typed ? "-" : "bad.hvx"});
        ASSERT_TRUE(host.waitForStarted());
        std::string errors;
        const auto says = [&](const std::string& text) {
            return WaitWhileRunning(host, [&] {
                errors += host.readAllStandardError().toStdString();
                return errors.find(text) != errors.npos;
            });
        };
        const std::string source = typed ? "stdin" : "bad.hvx";
        host.write(script.c_str()); // left open, as by someone typing
        EXPECT_TRUE(says(source + ":1: unknown statement \"explode\"")) << errors;
        const auto saved = [&] { return fs::exists(folder.Path("after.obj")); };
        if (typed) {
            WaitWhileRunning(host, saved);
            // The next line typed, once the host has caught up, is the third.
            host.write("vanish\n");
            EXPECT_TRUE(says("stdin:3: unknown statement \"vanish\"")) << errors;
        } else {
            std::this_thread::sleep_for(1s); // the save would have come at once
        }
        EXPECT_EQ(saved(), typed);
        EXPECT_EQ(host.state(), QProcess::Running) << "the window stays";
        CloseHost(host);
        EXPECT_EQ(host.exitCode(), 0);
    }
}

TEST(CommandLine, InTheWindowAQuestionWaitsForTheUserAndInABatchIsDeclined)
{
    const ScratchFolder folder;
    folder.Write("clean.hvx", "KVZellInterface.PerformCleanUp()\n");
    EXPECT_TRUE(
        ShowsWindow(folder, {"--script", "clean.hvx", QString::fromStdString(sample)}, "Confirmation"));

    HostProcess batch;
    batch.withDisplay = true;
    const HostResult result = batch.RunScript(
        "select nodes all\nKVZellInterface.RotateByAngleCW()\nKVZellInterface.PerformCleanUp()\n"
        "print history",
        sample);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Rotate By Angle CW\n") << "the clean-up would have cleared the history";
}

TEST(CommandLine, AModuleThatDoesNotLoadIsReported)
{
    HostProcess host;
    host.program = host.folder.Path("halvex-host");
    fs::copy_file(HALVEX_HOST_PATH, host.program);
    fs::create_symlink(binFolder / "libhalvex-sdk.so", host.folder.Path("libhalvex-sdk.so"));
    ExpectFailure(host.Run({"--batch"}), "KelvaneZell.gup");

    fs::create_symlink(binFolder / "libhalvex-sdk.so", host.folder.Path("KelvaneZell.gup"));
    ExpectFailure(host.Run({"--batch"}), "LibVersion");
}

TEST(CommandLine, TheModuleShowsOnlyItsEightExports)
{
    QProcess nm;
    nm.start("nm", {"--dynamic", "--defined-only", "--format=just-symbols",
                    (binFolder / "KelvaneZell.gup").c_str()});
    ASSERT_TRUE(nm.waitForFinished(-1));
    EXPECT_THAT(nm.readAllStandardOutput().trimmed().split('\n'),
                UnorderedElementsAre("LibDescription", "LibNumberClasses", "LibClassDesc", "LibVersion",
                                     "LibInitialize", "LibShutdown", "NvOptimusEnablement",
                                     "AmdPowerXpressRequestHighPerformance"));
}

TEST(CommandLine, AFreshModuleAnswersTheDefaults)
{
    const std::pair<std::string, std::string> defaults[] = {
        {"IsDisplayingSeams", "false"},
        {"MappingChannel", "1"},
        {"TexelDensity", "1.0"},
        {"TextureSize", "2048"},
        {"PackerResolution", "512"},
        {"PackerNumThreads", "6"},
        {"PackerPadding", "1.0"},
        {"SortPadding", "2"},
        {"RotationAngle", "45.0"},
        {"SnapToSelection", "true"},
        {"PackerNormalize", "false"},
        {"PackerRotateToOptimal", "true"},
        {"PackSelected", "true"},
        {"Scale", "[100.0, 100.0]"},
        {"GroupID", "0"},
        {"GuessHorizontal", "0"},
        {"SelectByAngleValue", "45.0"},
        {"BackdropOpacity", "0.15"},
        {"BackdropResolution", "[2048.0, 2048.0]"},
        {"SmoothAngle", "30.0"},
    };
    std::string prints;
    std::string expected;
    for (const auto& [name, value] : defaults) {
        prints += "KVZellInterface." + name + '\n';
        expected += value + '\n';
    }
    const HostResult result = HostProcess().RunScript(prints);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected);
}

TEST(CommandLine, AScriptSetsAndPrintsEveryProperty)
{
    const std::pair<std::string, std::string> settings[] = {
        {"IsDisplayingSeams", "true"},  {"MappingChannel", "2"},     {"TexelDensity", "10.24"},
        {"TextureSize", "4096"},        {"PackerResolution", "256"}, {"PackerNumThreads", "3"},
        {"PackerPadding", "4.0"},       {"SortPadding", "5"},        {"RotationAngle", "-22.5"},
        {"SnapToSelection", "false"},   {"PackerNormalize", "true"}, {"PackerRotateToOptimal", "false"},
        {"PackSelected", "false"},      {"Scale", "[50.0, 12.5]"},   {"GroupID", "7"},
        {"SelectByAngleValue", "60.0"}, {"BackdropOpacity", "0.5"},  {"BackdropResolution", "[640.0, 480.0]"},
        {"SmoothAngle", "15.0"},
    };
    // This one is set as a boolean and answers an integer.
    std::string sets = "KVZellInterface.GuessHorizontal = true\n";
    std::string prints = "KVZellInterface.GuessHorizontal\n";
    std::string expected = "1\n";
    for (const auto& [name, value] : settings) {
        sets += "KVZellInterface." + name + " = " + value + '\n';
        prints += "KVZellInterface." + name + '\n';
        expected += value + '\n';
    }
    const HostResult result = HostProcess().RunScript(sets + prints + "KVZellInterface.Test()");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected);
}

} // namespace
