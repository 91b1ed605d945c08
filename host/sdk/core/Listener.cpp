#include "sdk/core/Listener.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

std::function<void(std::string_view)> listenerSink;

} // namespace

void ListenerPrintf(const char* format, ...)
{
    // Bytes pass as they are: a node's name need not be UTF-8, and a script must get back the name it has.
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list measuring;
    va_copy(measuring, arguments);
    std::string text(std::max(std::vsnprintf(nullptr, 0, format, measuring), 0), '\0');
    va_end(measuring);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    listenerSink ? listenerSink(text) : host::WriteToStandardOutput(text);
}

void host::SetListenerSink(std::function<void(std::string_view)> sink)
{
    listenerSink = std::move(sink);
}

void host::WriteToStandardOutput(std::string_view text)
{
    std::cout << text << std::flush;
}
