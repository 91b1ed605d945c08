#pragma once

#include "sdk/core/Module.h"

/// The descriptor of the module's one class.
ClassDesc2* GetKVZellDesc();

/// A string resource, or null when there is none. Each call overwrites the text of the one before.
const wchar_t* GetString(int id);

int DllMain(HINSTANCE instance, int reason, void* reserved);

#define HALVEX_EXPORT extern "C" [[gnu::visibility("default")]]

HALVEX_EXPORT const wchar_t* LibDescription();
HALVEX_EXPORT int LibNumberClasses();
HALVEX_EXPORT ClassDesc2* LibClassDesc(int index);
HALVEX_EXPORT std::uint32_t LibVersion();
HALVEX_EXPORT int LibInitialize();
HALVEX_EXPORT int LibShutdown();

/// These ask the drivers of hybrid-graphics systems for the discrete GPU.
HALVEX_EXPORT std::uint32_t NvOptimusEnablement;
HALVEX_EXPORT std::uint32_t AmdPowerXpressRequestHighPerformance;
