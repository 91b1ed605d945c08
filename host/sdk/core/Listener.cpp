#include "sdk/core/Listener.h"

#include <QString>

#include <cstdarg>
#include <iostream>

namespace {

std::function<void(std::string_view)> listenerSink;

} // namespace

void ListenerPrintf(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = QString::vasprintf(format, arguments).toStdString();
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
