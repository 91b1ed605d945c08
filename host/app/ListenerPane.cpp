/*
 * Shows listener text in a read-only log and passes typed lines on to a callback. The constructor
 * makes the pane the listener's sink, and the destructor has to undo that, because the sink holds
 * a pointer to the pane. Echoed input, listener text and errors all reach the log through one
 * method, which appends and scrolls down.
 */
#include "app/ListenerPane.h"

#include "sdk/core/BusyScope.h"
#include "sdk/core/Listener.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace host {
namespace {

constexpr int linesKept = 2000;
/// Laying out a line as long as a whole selection would hold up the host.
constexpr int longestText = 4000;
constexpr QColor echoColour(130, 170, 220);
constexpr QColor errorColour(255, 120, 110);

} // namespace

ListenerPane::ListenerPane(std::function<void(const std::string&)> run) : log(new QPlainTextEdit)
{
    auto* input = new QLineEdit;
    input->setPlaceholderText("Type a statement, such as KVZellInterface.OpenHalvex()");
    log->setReadOnly(true);
    log->setMaximumBlockCount(linesKept);
    log->setFocusPolicy(Qt::ClickFocus);
    QFont fixedFont("monospace");
    fixedFont.setStyleHint(QFont::Monospace);
    fixedFont.setPointSize(9);
    log->setFont(fixedFont);
    input->setFont(fixedFont);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(log);
    column->addWidget(input);

    connect(input, &QLineEdit::returnPressed, this, [this, input, run = std::move(run)] {
        // The line stays in the field, so it can be entered again once the host is free.
        if (IsBusy())
            return;
        const QString line = input->text();
        input->clear();
        // Echoed before it runs, so that its output and errors appear below it.
        Append("> " + line + '\n', echoColour);
        run(line.toStdString());
    });
    SetListenerSink([this](std::string_view text) {
        WriteToStandardOutput(text);
        // Only the log is cut short: of 5,000 bytes it shows the first 4,000 and an ellipsis,
        // while standard output has had them all.
        const QString shown = QString::fromUtf8(text.data(), std::min<int>(text.size(), longestText));
        Append(text.size() > longestText ? shown + " ...\n" : shown);
    });
}

ListenerPane::~ListenerPane()
{
    SetListenerSink(nullptr);
}

void ListenerPane::ShowError(const std::string& message)
{
    Append(QString::fromStdString(message) + '\n', errorColour);
}

void ListenerPane::Append(const QString& text, const QColor& colour)
{
    QTextCharFormat format;
    if (colour.isValid())
        format.setForeground(colour);
    // A cursor of its own leaves the log's cursor alone, and with it what the user has selected to
    // copy.
    QTextCursor end(log->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text, format);
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
}

} // namespace host
