/*
 * Counts the open scopes, so an inner one that ends leaves the outer in force.
 */
#include "sdk/core/BusyScope.h"

namespace {

int openScopes = 0;

} // namespace

host::BusyScope::BusyScope()
{
    ++openScopes;
}

host::BusyScope::~BusyScope()
{
    --openScopes;
}

bool host::IsBusy()
{
    return openScopes > 0;
}
