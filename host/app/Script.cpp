/*
 * Turns one script line into a change to the scene, the document, the undo history or a dialog.
 * RunStatement picks the way by the first word: a dotted word goes to the published statements,
 * `select` and `print` to their own parsers, and the rest to ParseAction. ParseAction reads
 * arguments and hands back a closure, which runs after the line has been checked to its end.
 * FailureOf turns an exception into text for callers that must carry on.
 */
#include "app/Script.h"

#include "app/PublishedStatements.h"
#include "app/SelectionStatements.h"
#include "app/Text.h"
#include "sdk/desktop/Desktop.h"
#include "sdk/desktop/Dialogs.h"
#include "sdk/scene/Hold.h"

namespace host {
namespace {

SubObjectLevel TakeLevel(Statement& statement)
{
    using enum SubObjectLevel;
    return statement.TakeChoice<SubObjectLevel>(
        {{"0", Object}, {"1", Vertex}, {"2", Edge}, {"3", Border}, {"4", Polygon}, {"5", Element}},
        "a level from 0 to 5");
}

Tool TakeTool(Statement& statement)
{
    using enum Tool;
    return statement.TakeChoice<Tool>(
        {{"select", Select}, {"move", Move}, {"rotate", Rotate}, {"scale", Scale}},
        "select, move, rotate or scale");
}

DialogAnswer TakeAnswer(Statement& statement)
{
    // Quotes decide the meaning: "yes" in quotes is a file name, the bare word yes is true.
    if (statement.AtString())
        return statement.TakeString("a file name");
    return statement.TakeChoice<bool>({{"yes", true}, {"no", false}}, "yes, no or a file name in quotes");
}

/// Reads the arguments of a simple statement, and returns what carries it out.
std::function<void()> ParseAction(std::string_view keyword, Statement& rest, Document& document)
{
    // Arguments are read while the closure is built, so a bad one throws before anything changes.
    // Strings are held by value, but `document` by reference, so it must outlive the closure.
    if (keyword == "open")
        return [&document, file = rest.TakeString("a file name")] { document.Open(file); };
    if (keyword == "save")
        return [&document, file = rest.TakeString("a file name")] { document.Save(file); };
    if (keyword == "new")
        return [&document] { document.New(); };
    if (keyword == "reset")
        return [&document] { document.Reset(); };
    if (keyword == "level")
        return [level = TakeLevel(rest)] { GetScene().SetSubObjectLevel(level); };
    if (keyword == "mode")
        return [tool = TakeTool(rest)] { GetScene().SetTool(tool); };
    if (keyword == "undo")
        return Undo;
    if (keyword == "redo")
        return Redo;
    if (keyword == "answer")
        return [answer = TakeAnswer(rest)] { AnswerNextDialog(answer); };
    if (keyword == "close")
        return ClosePluginWindows;
    throw Error("unknown statement " + Quoted(keyword));
}

} // namespace

void RunStatement(std::string_view line, Document& document)
{
    Statement statement(line);
    // A blank line or a mere comment has no tokens, and returns without settling.
    if (statement.AtEnd())
        return;

    const std::string_view keyword = statement.Take("a statement");
    if (keyword.find('.') != keyword.npos) {
        RunPublishedStatement(keyword, statement);
    } else if (keyword == "select") {
        RunSelect(statement);
    } else if (keyword == "print") {
        RunPrint(statement);
    } else {
        const auto action = ParseAction(keyword, statement, document);
        // Must stand between parsing and running: `undo 3` is refused here with the history
        // untouched.
        statement.ExpectEnd();
        action();
    }
    Settle();
}

void Undo()
{
    if (theHold.Undo())
        GetScene().ForceCompleteRedraw();
}

void Redo()
{
    if (theHold.Redo())
        GetScene().ForceCompleteRedraw();
}

std::optional<std::string> FailureOf(const std::function<void()>& action)
{
    // `Error` is itself a std::exception, so it has to be caught first or its finished message
    // would get the prefix below.
    try {
        action();
        return std::nullopt;
    } catch (const Error& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("the command failed: ") + error.what();
    } catch (...) {
        return "the command failed";
    }
}

} // namespace host
