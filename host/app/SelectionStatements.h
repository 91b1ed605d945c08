#pragma once

#include "app/Statement.h"

namespace host {

/// What follows `select`. A bad name or index leaves every selection as it was.
void RunSelect(Statement& rest);
/// What follows `print`.
void RunPrint(Statement& rest);

} // namespace host
