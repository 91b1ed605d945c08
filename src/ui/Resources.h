#pragma once

#include "sdk/core/Module.h"

constexpr int IDS_LIBDESCRIPTION = 1;
constexpr int IDS_CATEGORY = 2;
constexpr int IDS_CLASS_NAME = 3;
constexpr int IDD_CONTROLS = 101;
constexpr int IDC_ROLLUP_WINDOW = 1001;

/// The texts and the dialog template that are compiled into the module.
extern const ModuleResources theResources;

/// The module's handle, through which the resources are loaded. Null until `DllMain` has run.
extern HINSTANCE hInstance;
