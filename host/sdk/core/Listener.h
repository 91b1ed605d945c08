#pragma once

#include <functional>
#include <string_view>

/// Writes printf-style text to the listener.
[[gnu::format(printf, 1, 2)]] void ListenerPrintf(const char* format, ...);

namespace host {

/// Sends the listener's text to `sink` from now on. With none, as at the start, it goes to standard output.
void SetListenerSink(std::function<void(std::string_view)> sink);

/// Writes `text` to standard output and flushes it.
void WriteToStandardOutput(std::string_view text);

} // namespace host
