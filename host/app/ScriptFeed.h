#pragma once

#include "app/Document.h"

#include <QSocketNotifier>
#include <QTimer>

#include <deque>

namespace host {

/// Runs a script from the event loop, one line a turn and never while the host is busy, so that windows stay
/// live in between.
class ScriptFeed
{
public:
    struct Handlers
    {
        /// Takes `FILE:LINE: what is wrong`, and returns whether the script goes on.
        std::function<bool(const std::string&)> failed;
        /// Called after the last line, unless an error stopped the script.
        std::function<void()> finished;
    };

    ScriptFeed(Document& sceneDocument, Handlers scriptHandlers);

    /// Throws an `Error` when the file cannot be read.
    void StartFile(const std::string& path);
    /// Takes lines from an open file descriptor as they arrive, until its end.
    void StartStream(int descriptor, const std::string& streamName);

private:
    void ReadStream();
    void Append(std::string_view text, bool isLast);
    void Schedule();
    void RunNextLine();

    Document& document;
    Handlers handlers;
    std::string name;
    std::optional<QSocketNotifier> stream;
    QTimer turn;

    std::deque<std::string> lines;
    std::string unfinishedLine;
    int lineNumber = 0;
    bool inputEnded = false;
    /// Set while a line runs, and for good once the script is over.
    bool blocked = false;
};

} // namespace host
