#pragma once

#include "app/Document.h"

#include <functional>

namespace host {

/// Runs one script line and then lets the host settle. A line that is wrong in any way throws an `Error` and
/// changes nothing.
void RunStatement(std::string_view line, Document& document);

/// One step through the history, if there is one, and a redraw.
void Undo();
void Redo();

/// Runs `action`, and returns the message of whatever it throws, a plugin's exceptions too.
std::optional<std::string> FailureOf(const std::function<void()>& action);

} // namespace host
