#pragma once

#include "app/Statement.h"

namespace host {

/// Runs a statement whose first word, already taken, is `INTERFACE.MEMBER`: calls the published function, or
/// sets or prints the property.
void RunPublishedStatement(std::string_view firstWord, Statement& rest);

} // namespace host
