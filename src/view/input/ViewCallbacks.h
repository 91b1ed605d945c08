#pragma once

#include "sdk/core/Registration.h"

/// These connect the open view to its window's input, size, exposure and close events, and disconnect it.
void AttachViewCallbacks();
void DetachViewCallbacks();

/// Follows Ctrl and Alt anywhere on the desktop, and pauses hovering at the host's level keys.
[[nodiscard]] Registration InstallKeyboardHook();
