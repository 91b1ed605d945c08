#pragma once

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

/// A fault in the user's input or files. Its text is one line, fit to show as it is.
struct Error : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

/// `FILE:LINE: what`.
std::string Located(std::string_view file, int line, std::string_view what);
/// `text` in quotes for a message: cut short, and without control characters.
std::string Quoted(std::string_view text);

/// The whole file, less a byte-order mark. Throws an `Error` that names it.
std::string ReadTextFile(const std::string& path);

constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text);
/// Removes the first line and its line feed from `text`, and returns the line.
std::string_view TakeLine(std::string_view& text);

/// `word` without the plus sign that `std::from_chars` would refuse.
std::string_view WithoutPlus(std::string_view word);

/// Empty unless all of `word` is a decimal integer that fits the type.
template <class Integer>
std::optional<Integer> ToInteger(std::string_view word)
{
    word = WithoutPlus(word);
    Integer value{};
    const auto [end, status] = std::from_chars(word.begin(), word.end(), value);
    return status == std::errc() && end == word.end() ? std::optional(value) : std::nullopt;
}

/// Throws an `Error` unless all of `word` is a number that is finite as a float.
float ToFloat(std::string_view word);

/// Appends the shortest text that reads back as exactly `value`.
template <class Number>
void AppendNumber(std::string& text, Number value)
{
    char digits[32];
    text.append(digits, std::to_chars(digits, std::end(digits), value).ptr);
}

} // namespace host
