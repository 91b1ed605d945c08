/*
 * Cuts a script line into tokens and hands them out from the left. The constructor does all the
 * cutting, so a string without its closing quote throws before any token is taken. The tokens are
 * views into the caller's line, and strings keep their quotes, which is how AtString knows them
 * and why the bare word all never matches "all" in quotes.
 */
#include "app/Statement.h"

#include "app/Text.h"

namespace host {
namespace {

constexpr std::string_view commentStart = "--";

std::size_t TokenLength(std::string_view text)
{
    if (text.starts_with('"')) {
        // There are no escapes: the next quote ends the string. A `--` between quotes does not
        // start a comment.
        const std::size_t closing = text.find('"', 1);
        if (closing == text.npos)
            throw Error("a string has no closing quote");
        if (text.substr(0, closing).find('\0') != text.npos)
            throw Error("a string has a null character");
        return closing + 1;
    }
    const std::string_view word = text.substr(0, text.find_first_of(" \t\r\"=,()[]"));
    // An empty word means that a sign stands here, one character long. "move--note" gives 4, and
    // the constructor then stops at "--note". The result is never 0, since the constructor does
    // not pass text that starts with `--`.
    return word.empty() ? 1 : std::min(word.size(), word.find(commentStart));
}

std::string Shown(std::string_view token)
{
    return Quoted(token.starts_with('"') ? token.substr(1, token.size() - 2) : token);
}

} // namespace

Statement::Statement(std::string_view line)
{
    for (line = Trimmed(line); !line.empty() && !line.starts_with(commentStart);) {
        tokens.push_back(line.substr(0, TokenLength(line)));
        line = Trimmed(line.substr(tokens.back().size()));
    }
}

bool Statement::Accept(std::string_view token)
{
    if (AtEnd() || tokens[next] != token)
        return false;
    ++next;
    return true;
}

void Statement::Expect(std::string_view token)
{
    if (!Accept(token))
        Refuse(Quoted(token));
}

void Statement::ExpectEnd() const
{
    if (!AtEnd())
        Refuse("the end of the line");
}

std::string_view Statement::Take(std::string_view meaning)
{
    if (AtEnd() || AtString())
        Refuse(meaning);
    return tokens[next++];
}

std::string Statement::TakeString(std::string_view meaning)
{
    if (!AtString())
        Refuse(std::string(meaning) + " in quotes");
    const std::string_view token = tokens[next++];
    return std::string(token.substr(1, token.size() - 2));
}

void Statement::Refuse(std::string_view wanted) const
{
    const std::string found =
        AtEnd() ? "" : (AtString() ? ", not the string " : ", not ") + Shown(tokens[next]);
    throw Error("expected " + std::string(wanted) + found);
}

} // namespace host
