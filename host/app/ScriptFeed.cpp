/*
 * Queues script text from a file or a descriptor and runs it a line at a time from a zero-length
 * timer. Both sources feed Append, which cuts lines and calls Schedule; the timer then calls
 * RunNextLine, which schedules the next. `blocked` keeps lines from overlapping and, left set,
 * ends the script.
 */
#include "app/ScriptFeed.h"

#include "app/Script.h"
#include "app/Text.h"
#include "sdk/core/BusyScope.h"

#include <QAbstractEventDispatcher>

#include <unistd.h>

namespace host {

ScriptFeed::ScriptFeed(Document& sceneDocument, Handlers scriptHandlers)
    : document(sceneDocument), handlers(std::move(scriptHandlers))
{
    turn.setSingleShot(true);
    QObject::connect(&turn, &QTimer::timeout, [this] { RunNextLine(); });
    // A line that had to wait for a dialog gets its turn when the loop next falls idle.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &turn,
                     [this] { Schedule(); });
}

void ScriptFeed::StartFile(const std::string& path)
{
    name = path;
    Append(ReadTextFile(path), true);
}

void ScriptFeed::StartStream(int descriptor, const std::string& streamName)
{
    name = streamName;
    stream.emplace(descriptor, QSocketNotifier::Read);
    QObject::connect(&*stream, &QSocketNotifier::activated, [this] { ReadStream(); });
}

void ScriptFeed::ReadStream()
{
    char block[1 << 16];
    const ssize_t count = read(static_cast<int>(stream->socket()), block, sizeof block);
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    // A descriptor at its end stays readable, so the notifier would fire without pause if left on.
    stream->setEnabled(count > 0);
    Append({block, static_cast<std::size_t>(std::max<ssize_t>(count, 0))}, count <= 0);
}

void ScriptFeed::Append(std::string_view text, bool isLast)
{
    // The first line completes what the last block left over: "sel" and then "ect all\nun" queue
    // "select all" and keep "un".
    while (text.find('\n') != text.npos)
        lines.push_back(std::exchange(unfinishedLine, {}).append(TakeLine(text)));
    unfinishedLine += text;
    // Queued even when empty, so that RunNextLine has a last line to run and reaches `finished`
    // for an empty file too.
    if (isLast)
        lines.push_back(std::exchange(unfinishedLine, {}));
    inputEnded = isLast;
    Schedule();
}

void ScriptFeed::Schedule()
{
    if (!lines.empty() && !blocked && !IsBusy() && !turn.isActive())
        turn.start(0);
}

void ScriptFeed::RunNextLine()
{
    // The host may have become busy since the timer was started; the line then stays in the queue.
    if (blocked || IsBusy())
        return;
    blocked = true;
    const std::string line = std::move(lines.front());
    lines.pop_front();
    ++lineNumber;

    const auto failure = FailureOf([&] { RunStatement(line, document); });
    // This return and the next leave `blocked` set, so no further line can run.
    if (failure && !handlers.failed(Located(name, lineNumber, *failure)))
        return;
    if (lines.empty() && inputEnded)
        return handlers.finished();
    blocked = false;
    Schedule();
}

} // namespace host
