/*
 * Tests the script language, first statement by statement and then as ScriptFeed reads it from
 * files and pipes. Probe publishes properties and functions for the scripts to use, and what a
 * script prints gathers in `listener`, which ScriptTest::Run takes and empties. The ScriptFeedTest
 * cases need a turning event loop: they send input, let events run and compare `listener`,
 * `errors` and `finished`. Each declares its feed after what the feed reads from, so that the feed
 * is destroyed first.
 */
#include "app/Script.h"

#include "host/app/Mutate.h"
#include "support/DesktopTest.h"
#include "support/HostProcess.h"

#include "app/ScriptFeed.h"
#include "app/Text.h"
#include "sdk/core/BusyScope.h"
#include "sdk/core/FunctionPublishing.h"
#include "sdk/core/Registration.h"
#include "sdk/desktop/Bitmap.h"
#include "sdk/desktop/Dialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

using namespace host;
using namespace testing;

namespace {

/// Publishes one property of each type, a function that makes an undo entry and one that throws.
class Probe final : public FPInterfaceDesc
{
public:
    Probe() : FPInterfaceDesc({1, 2}, "Probe", FP_CORE)
    {
        AppendFunction(edit, "Edit", TYPE_bool);
        AppendFunction(fail, "Fail", TYPE_bool);
        // Each property takes two IDs, the getter's and the next one for its setter: Int has 2 and
        // 3, Float 4 and 5, and so on. Only the getter's ID is a key in `values`.
        FunctionID getter = firstProperty;
        for (const auto& [property, type] : {std::pair{"Int", TYPE_INT},
                                             {"Float", TYPE_FLOAT},
                                             {"Bool", TYPE_BOOL},
                                             {"Point", TYPE_POINT2}}) {
            AppendProperty(getter, getter + 1, property, type);
            // Gives the value its type before anything is set, so that a property can be printed
            // at once.
            values[getter].type = type;
            getter += 2;
        }
    }

private:
    struct Record : RestoreObj
    {
        void Restore(bool /*isUndo*/) override {}
        void Redo() override {}
    };

    FPStatus _dispatch_fn(FunctionID function, TimeValue, FPValue& result, const FPParams& params) override
    {
        if (function == fail)
            throw std::out_of_range("no such shell");
        if (function == edit) {
            // The record itself restores nothing. The tests look at the entry's name, whose
            // running number tells which edits are left in the history.
            theHold.Begin();
            theHold.Put(std::make_unique<Record>());
            theHold.Accept("Edit " + std::to_string(++edits));
        } else if (values.contains(function)) {
            result = values[function];
        } else {
            // What is left is a setter, whose value is stored under the getter's ID, one lower.
            // Any other ID makes `at` throw instead of adding a value.
            values.at(function - 1) = params.params[0];
        }
        return FPS_OK;
    }

    static constexpr FunctionID edit = 0, fail = 1, firstProperty = 2;
    std::map<FunctionID, FPValue> values;
    int edits = 0;
};

class ScriptTest : public SceneTest
{
protected:
    ScriptTest()
    {
        // The name holds the sign that begins a comment, which must not count as one inside
        // quotes. The grids have 9 and 6 vertices and 4 and 2 faces, so some numbers exist in the
        // first only.
        AddPoly(Grid(2, 2), "big -- one");
        AddPoly(Grid(2, 1), "small");
    }

    /// Returns what the lines print.
    std::string Run(std::string_view lines)
    {
        // TakeLine shortens `lines` as it goes. If a statement throws, the rest is not run and
        // what was printed stays in `listener` for the next call to return.
        while (!lines.empty())
            RunStatement(TakeLine(lines), document);
        return std::exchange(listener, {});
    }

    Probe probe;
    Document document;
};

TEST_F(ScriptTest, PropertiesPrintInTheFormsThatSetThem)
{
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"Probe.Int", " = -2147483648", "-2147483648"},
        {"Probe.Int", "=+7-- no spaces", "7"},
        {"Probe.Float", " = 2", "2.0"},
        {"Probe.Float", " = -.15\r", "-0.15"},
        {"Probe.Float", " = 3e38", "3e+38"},
        {"Probe.Bool", " = true", "true"},
        {"Probe.Bool", " = false", "false"},
        {"Probe.Point", " = [1,-2.5 ]", "[1.0, -2.5]"},
    };
    for (const auto& [property, assignment, printed] : cases) {
        EXPECT_EQ(Run(property + assignment + '\n' + property), printed + '\n');
        // Assigns the printed form itself, so that printing loses nothing and gives only what the
        // language can read: 2 prints as 2.0, and 2.0 prints as 2.0 again.
        EXPECT_EQ(Run(property + " = " + printed + '\n' + property), printed + '\n');
    }
}

TEST_F(ScriptTest, SelectsOnEverySelectedNodeAndPrintsAscending)
{
    // An edge may name its ends in either order; it prints with the lower one first.
    EXPECT_EQ(Run("select edges 4-3 1-0\nprint edges"), "big -- one: 0-1 3-4\nsmall: 0-1 3-4\n");
    EXPECT_EQ(Run("select faces all\nprint faces"), "big -- one: 0 1 2 3\nsmall: 0 1\n");
    // While only the first node is selected, `small` keeps the faces it had, which show again once
    // all nodes are selected. A node with nothing selected still prints its name.
    EXPECT_EQ(Run("select nodes \"big -- one\" -- a comment\nselect vertices 8 2\nselect faces none\n"
                  "select nodes all\nprint vertices\nprint faces"),
              "big -- one: 2 8\nsmall:\nbig -- one:\nsmall: 0 1\n");
    // With no node selected there is none that lacks face 99, so even that is no error.
    EXPECT_EQ(Run("select nodes none\nselect faces 99\nprint faces\nundo\nredo\nclose\n\n-- nothing"), "");
}

TEST_F(ScriptTest, ANameThatIsNotUTF8PrintsAsItIs)
{
    AddPoly(Grid(1, 1), "\xFF\xFE crate");
    EXPECT_EQ(Run("select nodes \"\xFF\xFE crate\"\nselect faces all\nprint faces"), "\xFF\xFE crate: 0\n");
}

TEST_F(ScriptTest, DrivesLevelModeAndHistory)
{
    Run("level 2\nmode rotate");
    EXPECT_EQ(scene.GetSubObjectLevel(), SubObjectLevel::Edge);
    EXPECT_EQ(scene.GetCommandMode().ID(), CommandModeID::SubObjectRotate);
    // Three edits less two undone leave `Edit 1`, and the redo brings back `Edit 2`.
    EXPECT_EQ(Run("Probe.Edit()\nProbe.Edit ( )\nProbe.Edit()\nundo\nundo\nredo\nprint history"),
              "Edit 1\nEdit 2\n");

    EXPECT_EQ(Run("new\nprint history"), "");
    EXPECT_THAT(scene.Nodes(), IsEmpty());
    // `new` empties the scene and the history but leaves the tool as it was; `reset` puts the tool
    // back too.
    EXPECT_EQ(scene.GetTool(), Tool::Rotate);
    Run("reset");
    EXPECT_EQ(scene.GetTool(), Tool::Select);
}

TEST_F(ScriptTest, UndoAndRedoRedrawTheViewports)
{
    Run("Probe.Edit()");
    for (const char* line : {"undo", "redo"}) {
        SCOPED_TRACE(line);
        // Made anew for each line, after the edit, so that it counts the redraws of this line
        // alone.
        const RedrawCounter counter;
        Run(line);
        EXPECT_GT(counter.redraws, 0);
    }
}

TEST_F(ScriptTest, AnAnswerServesTheNextDialogOnly)
{
    const auto confirm = [] { return MessageBoxW(0, L"Sure?", L"Question", MB_YESNO); };
    Run("answer yes");
    EXPECT_EQ(confirm(), IDYES);
    // The first dialog used up the answer.
    EXPECT_EQ(confirm(), IDNO) << "an unanswered dialog is declined";

    Run("answer \"image.png\"");
    BitmapInfo info;
    EXPECT_TRUE(TheManager->SelectFileInput(&info, 0, L"Open File"));
    EXPECT_EQ(info.name, "image.png");
    EXPECT_FALSE(TheManager->SelectFileInput(&info, 0, L"Open File"));
}

TEST_F(ScriptTest, AWrongLineSaysWhyAndChangesNothing)
{
    const std::pair<std::string, std::string> cases[] = {
        {"explode", "unknown statement \"explode\""},
        {"Other.Edit()", "unknown interface \"Other\""},
        {"Probe.Nothing()", "unknown function \"Nothing\""},
        {"Probe.Nothing = 1", "unknown property \"Nothing\""},
        {"Probe.Edit", "expected () after the function Edit"},
        {"Probe.Edit() 1", "expected the end of the line, not \"1\""},
        {"Probe.Int()", "expected = after the property Int, not \"(\""},
        {"Probe.Fail()", "the command failed: no such shell"},
        {"Probe.Int = 2.5", "\"2.5\" is not an integer of 32 bits"},
        {"Probe.Int = 2147483648", "\"2147483648\" is not an integer of 32 bits"},
        {"Probe.Int = 1 2", "expected the end of the line, not \"2\""},
        {"Probe.Float = 1e39", "\"1e39\" is not a finite number"},
        {"Probe.Float = true", "\"true\" is not a number"},
        {"Probe.Bool = 1", "expected true or false, not \"1\""},
        {"Probe.Point = [1, inf]", "\"inf\" is not a finite number"},
        {"Probe.Point = 1, 2]", "expected [x, y], not \"1\""},
        {"Probe.Point = [1 2]", "expected \",\", not \"2\""},
        {"print history now", "expected the end of the line, not \"now\""},
        {"select faces all 3", "expected the end of the line, not \"3\""},
        {"select edges 0-x", "\"0-x\" is not an edge such as 0-1"},
        {"select faces 0 3", "\"small\" has no face 3"},
        {"select vertices -1", "\"big -- one\" has no vertex -1"},
        {"select edges 0-4", "\"big -- one\" has no edge 0-4"},
        {"select edges 1", "\"1\" is not an edge such as 0-1"},
        {"select nodes \"small\" \"gone\"", "there is no node \"gone\""},
        {"select nodes none \"small\"", "expected the end of the line, not the string \"small\""},
        {"level 6", "expected a level from 0 to 5, not \"6\""},
        {"open a.obj", "expected a file name in quotes, not \"a.obj\""},
        {"save \"a.obj", "a string has no closing quote"},
        {"new scene", "expected the end of the line, not \"scene\""},
        {"answer maybe", "expected yes, no or a file name in quotes, not \"maybe\""},
    };
    const std::string_view state =
        "print faces\nprint history\nProbe.Int\nProbe.Float\nProbe.Bool\nProbe.Point";
    // `print faces` shows which nodes are selected as well as their faces, so a change to either
    // is noticed.
    const std::string before = Run(state);
    for (const auto& wrong : cases) {
        EXPECT_EQ(FailureOf([&] { Run(wrong.first); }), wrong.second);
        // A line must be checked to its end before it takes effect. `select faces 0 3` fails on
        // `small`, but `big -- one` has a face 3 and must not have been changed by then. Anything
        // the wrong line printed would show here too.
        EXPECT_EQ(Run(state), before) << wrong.first;
    }
}

TEST_F(ScriptTest, MutatedLinesRunOrGiveAOneLineError)
{
    const std::string lines[] = {
        "Probe.Point = [1.5, -2] -- both",
        "Probe.Int = 12",
        "Probe.Edit()",
        "select edges 0-1 4-5",
        "level 4",
        "select nodes \"small\" \"big -- one\"",
        "select faces 1 0",
        "print edges",
        "select vertices 5 0",
        "undo",
    };
    std::mt19937 random(2);
    // The scene is not put back between rounds, so each line meets whatever the earlier ones left.
    for (int round = 0; round < 20000; ++round) {
        const std::string line = Mutated(lines[random() % std::size(lines)], random);
        const std::string failure = FailureOf([&] { Run(line); }).value_or("");
        // An empty string stands for a line that ran. The prefix marks an exception out of a
        // called function, as `Probe.Fail()` gives, and none of the lines above calls that.
        ASSERT_THAT(failure, Not(AnyOf(HasSubstr("\n"), StartsWith("the command failed")))) << line;
    }
}

/// Feeds scripts to the probe's properties, keeping the errors and noting the end.
class ScriptFeedTest : public DesktopTest
{
protected:
    /// What a feed tells: each error, after which the script goes on, and its end.
    ScriptFeed::Handlers Handlers()
    {
        // Returning true lets the script go on after the error.
        return {[this](const std::string& message) {
                    errors.push_back(message);
                    return true;
                },
                [this] { finished = true; }};
    }

    const Probe probe;
    Document document;
    std::vector<std::string> errors;
    bool finished = false;
};

/// Runs the event loop as the host's own does, falling idle between events, until `done` or a while has gone.
bool RunLoopUntil(const std::function<bool()>& done)
{
    // Without this timer the wait for events could last for ever when nothing happens, and the
    // deadline would not be looked at.
    QTimer wakeUp;
    wakeUp.start(10);
    for (const QDeadlineTimer deadline(std::chrono::seconds(20)); !done();) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

TEST_F(ScriptFeedTest, RunsWholeLinesAsTheyArriveButNeverWhileBusy)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const Registration closeInput([&] { close(ends[0]); });
    const auto send = [&](std::string_view text) { ASSERT_GT(write(ends[1], text.data(), text.size()), 0); };

    ScriptFeed feed(document, Handlers());
    feed.StartStream(ends[0], "stdin");
    // The second line is still open, so only the first may run. The rest, sent below, makes it
    // `Probe.Int = 12`; had it run early, the value would be 1.
    send("Probe.Int\nProbe.Int = 1");
    ASSERT_TRUE(WaitUntil([&] { return listener == "0\n"; }));
    {
        const BusyScope busy;
        send("2\nwrong\nProbe.Int");
        // The end of the input also comes while the host is busy. It completes the last line,
        // which has no line end.
        close(ends[1]);
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        EXPECT_THAT(errors, IsEmpty());
    }
    EXPECT_TRUE(RunLoopUntil([&] { return finished; }));
    EXPECT_EQ(listener, "0\n12\n");
    EXPECT_THAT(errors, ElementsAre("stdin:3: unknown statement \"wrong\""));
}

TEST_F(ScriptFeedTest, ALineWhoseTurnIsDueWhenTheHostTurnsBusyWaitsUntilItIsFree)
{
    // The first turn is due as the script starts; a dialog that comes up before it holds the script.
    const ScratchFolder folder;
    ScriptFeed feed(document, Handlers());
    feed.StartFile(folder.Write("lines.hvx", "Probe.Int\nProbe.Int = 7\nProbe.Int\n"));
    {
        const BusyScope busy;
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        // The turns above would have run the first line if being busy did not hold it.
        ASSERT_EQ(listener, "");
    }
    // The turn comes back when the loop next falls idle.
    ASSERT_TRUE(RunLoopUntil([&] { return finished; }));
    EXPECT_EQ(listener, "0\n7\n");
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ScriptFeedTest, ANonBlockingInputThatAnotherReaderEmptiedFirstIsReadOnLater)
{
    // Another program that shares the descriptor, and has made it non-blocking, takes what arrives first.
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
    const Registration closeInput([&] { close(ends[0]); });
    const auto send = [&](std::string_view text) { ASSERT_GT(write(ends[1], text.data(), text.size()), 0); };
    std::string taken;
    QSocketNotifier otherReader(ends[0], QSocketNotifier::Read);
    QObject::connect(&otherReader, &QSocketNotifier::activated, [&] {
        char block[64];
        // Reads until the pipe is empty, which a non-blocking descriptor reports as a failed read.
        // On a blocking one this would hang, as the writing end is still open.
        for (ssize_t count; (count = read(ends[0], block, sizeof block)) > 0;)
            taken.append(block, count);
    });

    ScriptFeed feed(document, Handlers());
    feed.StartStream(ends[0], "stdin");
    send("Probe.Int = 3\n");
    ASSERT_TRUE(WaitUntil([&] { return !taken.empty(); }));
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    // Finding nothing to read is not the end of the input while the writing end is open.
    ASSERT_FALSE(finished);

    otherReader.setEnabled(false);
    send("Probe.Int\n");
    close(ends[1]);
    EXPECT_TRUE(RunLoopUntil([&] { return finished; }));
    EXPECT_EQ(taken, "Probe.Int = 3\n");
    // The value is still 0 because the other reader took the line that sets it to 3.
    EXPECT_EQ(listener, "0\n");
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(ScriptFeedTest, AnInputThatCannotBeReadEndsTheScriptAsItsEndWould)
{
    // A folder opens for reading, but every read of it fails.
    const ScratchFolder folder;
    const int input = open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(input, 0);
    const Registration closeInput([&] { close(input); });

    ScriptFeed feed(document, Handlers());
    feed.StartStream(input, "stdin");
    // This failure must be told from that of an empty non-blocking pipe, after which the feed
    // reads on; here it would wait for ever.
    EXPECT_TRUE(WaitUntil([&] { return finished; }));
    EXPECT_THAT(errors, IsEmpty());
}

} // namespace
