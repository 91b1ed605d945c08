/*
 * Feeds script text to the host from a scratch file and waits for its end or first failure.
 */
#include "support/ScriptLines.h"

#include "support/DesktopTest.h"
#include "support/HostProcess.h"

#include "app/ScriptFeed.h"

void RunScriptLines(host::Document& document, const std::string& lines)
{
    const ScratchFolder folder;
    bool over = false;
    // Sets `over` too, so that a failed line ends the wait below.
    const auto failed = [&](const std::string& message) {
        ADD_FAILURE() << message;
        over = true;
        return false;
    };
    host::ScriptFeed feed(document, {failed, [&] { over = true; }});
    feed.StartFile(folder.Write("lines.hvx", lines));
    EXPECT_TRUE(WaitUntil([&] { return over; })) << lines;
}
