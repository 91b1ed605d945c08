#pragma once

namespace host {

/// Marks a stretch in which no node event, view input or script line may be delivered: a plugin call, a
/// redraw, a modal dialog, an undo or a redo. Scopes nest.
class BusyScope
{
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

bool IsBusy();

} // namespace host
