#pragma once

#include "app/Document.h"

#include <string>

/// Runs `lines` as the host runs a script file beside its window: a line a turn of the event loop, with the
/// host settling in between. Returns once the last line has run; a line that fails fails the test and ends
/// the script.
void RunScriptLines(host::Document& document, const std::string& lines);
