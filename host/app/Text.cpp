/*
 * Reads files, lines and numbers for scripts, and words the messages about them. The functions
 * that return a view return part of the text they were given, so that text must stay alive.
 */
#include "app/Text.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>

namespace host {

std::string Located(std::string_view file, int line, std::string_view what)
{
    return std::string(file) + ':' + std::to_string(line) + ": " + std::string(what);
}

std::string Quoted(std::string_view text)
{
    constexpr std::size_t longest = 60;
    std::string quoted = "\"";
    // Without the cast, bytes above 127 would be negative where char is signed, and UTF-8 letters
    // would turn into question marks.
    for (const char c : text.substr(0, longest))
        quoted += static_cast<unsigned char>(c) < ' ' ? '?' : c;
    return quoted + (text.size() > longest ? "...\"" : "\"");
}

std::string ReadTextFile(const std::string& path)
{
    // Reads `errno` when called, so call it straight after the failing operation.
    const auto failure = [&] { return Error(path + ": cannot be read: " + std::strerror(errno)); };
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw failure();

    std::string text;
    char block[1 << 16];
    // The last, short read fails but still delivers bytes: 70000 bytes arrive as 65536 and then
    // 4464.
    while (file.read(block, sizeof block) || file.gcount() > 0)
        text.append(block, file.gcount());
    if (file.bad())
        throw failure();

    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.erase(0, byteOrderMark.size());
    return text;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TakeLine(std::string_view& text)
{
    const std::string_view line = text.substr(0, text.find('\n'));
    // The extra one is the line feed; the minimum covers a last line without it.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

std::string_view WithoutPlus(std::string_view word)
{
    // "+5" becomes "5", but "+-5" stays whole so that std::from_chars refuses it rather than
    // reading -5.
    return word.starts_with('+') && !word.starts_with("+-") ? word.substr(1) : word;
}

float ToFloat(std::string_view word)
{
    const std::string_view digits = WithoutPlus(word);
    float value = 0;
    const auto [end, status] = std::from_chars(digits.begin(), digits.end(), value);
    // A number out of range passes this test and is dealt with below.
    if (status == std::errc::invalid_argument || end != digits.end())
        throw Error(word.empty() ? "a number is missing" : Quoted(word) + " is not a number");

    if (status == std::errc::result_out_of_range) {
        // Too small is as good as zero; too large is not.
        double wide = HUGE_VAL;
        // A double tells which way the float went out of range: 1e-50 becomes 0, while 1e50
        // becomes infinity.
        std::from_chars(digits.begin(), digits.end(), wide);
        value = std::abs(wide) < FLT_MIN ? static_cast<float>(wide) : HUGE_VALF;
    }
    // Also catches "inf" and "nan", which std::from_chars accepts.
    if (!std::isfinite(value))
        throw Error(Quoted(word) + " is not a finite number");
    return value;
}

} // namespace host
