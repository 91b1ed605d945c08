#pragma once

#include "plugin/KVZellInterface.h"

/// A command slot calls the published function, which reads the settings at that moment.
inline KVZellInterface& Tool()
{
    return *GetKVZellInterface();
}

/// A store slot writes its field directly: no setter runs, and no control is set again.
inline Settings& Stored()
{
    return Tool().settings;
}
