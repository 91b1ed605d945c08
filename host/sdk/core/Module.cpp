/*
 * Looks up strings in a module's resource table and sets the C library's number format, in which
 * the decimal separator is a point.
 */
#include "sdk/core/Module.h"

#include <algorithm>
#include <clocale>

int LoadStringW(HINSTANCE instance, int id, wchar_t* buffer, int capacity)
{
    const auto found = std::ranges::find(instance->strings, id, &StringResource::id);
    if (found == instance->strings.end() || capacity < 1)
        return 0;
    // `copy` writes no terminator, so one place is kept for it: with a capacity of 4, "Hello"
    // gives "Hel" and returns 3.
    const std::size_t copied = found->text.copy(buffer, capacity - 1);
    buffer[copied] = L'\0';
    return static_cast<int>(copied);
}

void MaxSDK::Util::UseLanguagePackLocale(HINSTANCE /*instance*/)
{
    std::setlocale(LC_NUMERIC, "C");
}
