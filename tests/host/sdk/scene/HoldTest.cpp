/*
 * Exercises the scene's undo hold through theHold, with records and notifications writing into one
 * shared string. MakeEntry opens a hold, puts two records and accepts them as a named entry; the
 * tests then undo, redo or cancel and compare the string, so the order of calls is checked along
 * with their number. The fixture registers its listener before each test body and removes it
 * afterwards.
 */
#include "support/SceneTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class HoldTest : public SceneTest
{
protected:
    struct Record : RestoreObj
    {
        Record(std::string& logText, std::string recordName) : log(logText), name(std::move(recordName)) {}
        // The hold tells the records' owners whether they are being undone or redone, or cancelled.
        void Restore(bool isUndo) override
        {
            // RestoreOrRedoing must be false during a cancel, which arrives here as
            // Restore(false).
            EXPECT_EQ(theHold.RestoreOrRedoing(), isUndo);
            log += (isUndo ? "undo " : "cancel ") + name + ", ";
        }
        void Redo() override
        {
            EXPECT_TRUE(theHold.RestoreOrRedoing());
            log += "redo " + name + ", ";
        }

        std::string& log;
        std::string name;
    };

    HoldTest()
    {
        for (const NotifyCode code : codes)
            RegisterNotification(Note, &log, code);
    }

    ~HoldTest() override
    {
        // The registrations hold the address of log, so they must go before the fixture does.
        for (const NotifyCode code : codes)
            UnRegisterNotification(Note, &log, code);
    }

    static void Note(void* text) { *static_cast<std::string*>(text) += "notified."; }
    bool Put(const std::string& name) { return theHold.Put(std::make_unique<Record>(log, name)); }

    void MakeEntry(const std::string& name)
    {
        theHold.Begin();
        Put(name + "1");
        Put(name + "2");
        theHold.Accept(name);
    }

    static constexpr NotifyCode codes[] = {NOTIFY_SCENE_UNDO, NOTIFY_SCENE_REDO, NOTIFY_FILE_POST_OPEN};
    std::string log;
};

} // namespace

TEST_F(HoldTest, UndoAndRedoRunTheRecordsAndThenNotifyOnce)
{
    MakeEntry("a");
    EXPECT_TRUE(theHold.Undo());
    EXPECT_FALSE(theHold.Undo());
    EXPECT_TRUE(theHold.Redo());
    // Records are undone last to first and redone first to last. The refused second Undo leaves no
    // trace.
    EXPECT_EQ(log, "undo a2, undo a1, notified.redo a1, redo a2, notified.");
}

TEST_F(HoldTest, OnlyAnEntryWithARecordDropsTheRedoHistory)
{
    MakeEntry("a");
    MakeEntry("b");
    theHold.Undo();
    EXPECT_FALSE(Put("outside a hold"));
    theHold.Begin();
    theHold.Accept("empty");
    // Neither the refused record nor the empty hold cost the redo entry "b".
    EXPECT_EQ(theHold.NextRedoName(), "b");
    MakeEntry("c");
    EXPECT_FALSE(theHold.Redo());
    EXPECT_THAT(theHold.UndoNames(), ElementsAre("a", "c"));
}

TEST_F(HoldTest, AnOpenHoldRefusesUndoAndIsCancelledInSilence)
{
    MakeEntry("a");
    theHold.Begin();
    Put("x");
    Put("y");
    theHold.Suspend();
    EXPECT_FALSE(Put("while suspended"));
    theHold.Resume();
    Put("z");
    // Cancelling while suspended must also lift the suspension, checked below.
    theHold.Suspend();
    EXPECT_TRUE(theHold.Holding());
    EXPECT_FALSE(theHold.Undo());
    theHold.Cancel();
    // With no hold open, this adds nothing to the log.
    theHold.Cancel();
    EXPECT_EQ(log, "cancel z, cancel y, cancel x, ");
    EXPECT_FALSE(theHold.Holding() || theHold.IsSuspended());
    EXPECT_THAT(theHold.UndoNames(), ElementsAre("a"));
}

TEST_F(HoldTest, AnotherSceneClearsTheHistoryAndRestoresNothing)
{
    MakeEntry("a");
    scene.Replace({}, NOTIFY_FILE_POST_OPEN);
    EXPECT_THAT(theHold.UndoNames(), IsEmpty());
    // No "undo" or "cancel" appears, so the records were dropped without a Restore.
    EXPECT_EQ(log, "notified.");
}
