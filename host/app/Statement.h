#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The tokens of one script line, taken from the left: words, strings in double quotes, and the signs
/// `= , ( ) [ ]`. A call that finds something other than what it asks for throws an `Error`.
class Statement
{
public:
    /// `line` must outlive the statement.
    explicit Statement(std::string_view line);

    bool AtEnd() const { return next == tokens.size(); }
    bool AtString() const { return !AtEnd() && tokens[next].starts_with('"'); }

    /// Takes the next token if it is `token`.
    bool Accept(std::string_view token);
    void Expect(std::string_view token);
    void ExpectEnd() const;
    /// Takes a word or a sign. `meaning` says what is missing when there is none.
    std::string_view Take(std::string_view meaning);
    /// Takes a string and returns what stands between its quotes.
    std::string TakeString(std::string_view meaning);

    /// Throws the `Error` that `wanted` was expected in place of the next token.
    [[noreturn]] void Refuse(std::string_view wanted) const;

    template <class Value>
    using Choices = std::initializer_list<std::pair<std::string_view, Value>>;

    /// Takes one of the words and returns the value beside it.
    template <class Value>
    Value TakeChoice(Choices<Value> choices, std::string_view wanted)
    {
        for (const auto& [word, value] : choices)
            if (Accept(word))
                return value;
        Refuse(wanted);
    }

private:
    std::vector<std::string_view> tokens;
    std::size_t next = 0;
};

} // namespace host
