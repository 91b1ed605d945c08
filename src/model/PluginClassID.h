#pragma once

#include "sdk/core/Types.h"

/// Identifies the plugin's class to the host, and the plugin's data in a scene.
constexpr Class_ID KVZELL_CLASS_ID{0x7A866025, 0x97251D84};
