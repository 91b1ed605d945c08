#pragma once

#include "sdk/core/Module.h"

#include <string>
#include <vector>

namespace host {

/// A loaded plugin module, with its global utility plugins started.
class PluginModule
{
public:
    /// Throws an `Error` when the file does not load, lacks an export, was built for another host version or
    /// refuses to start.
    explicit PluginModule(const std::string& path);
    /// Closes the plugins' windows and drops their undo records, then stops the module. Its code stays mapped
    /// until the process ends, because its static objects and Qt's type tables still point into it.
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

private:
    int (*shutdown)() = nullptr;
    std::vector<GUPPtr> utilities;
};

} // namespace host
