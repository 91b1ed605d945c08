/*
 * Loads a plugin module, checks its version before calling anything else in it, initializes it and
 * starts its global utilities. Destruction undoes this in a fixed order, with the module's own
 * shutdown last.
 */
#include "app/PluginModule.h"

#include "app/Text.h"
#include "sdk/desktop/Desktop.h"
#include "sdk/scene/Hold.h"
#include "sdk/scene/Scene.h"

#include <dlfcn.h>

namespace host {
namespace {

/// The loader's own message, which names the file.
Error LoadError()
{
    return Error(std::string("the plugin cannot be loaded: ") + dlerror());
}

// `Function` is taken on trust: the lookup goes by name alone, so the type must match the export's
// real signature.
template <class Function>
Function* FindExport(void* module, const char* name)
{
    void* address = dlsym(module, name);
    if (!address)
        throw LoadError();
    return reinterpret_cast<Function*>(address);
}

} // namespace

PluginModule::PluginModule(const std::string& path)
{
    // The scene must be made before the module's static objects, so that it outlives them.
    GetScene();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module)
        throw LoadError();
    if (FindExport<std::uint32_t()>(module, "LibVersion")() != HOST_PLUGIN_VERSION)
        throw Error(path + ": the plugin was built for another version of the host");

    const auto numberClasses = FindExport<int()>(module, "LibNumberClasses");
    const auto classDesc = FindExport<ClassDesc2*(int)>(module, "LibClassDesc");
    // Looked up before `LibInitialize` runs, so a module without it fails before it has started.
    shutdown = FindExport<int()>(module, "LibShutdown");
    if (!FindExport<int()>(module, "LibInitialize")())
        throw Error(path + ": the plugin refused to start");

    for (int index = 0; index < numberClasses(); ++index) {
        ClassDesc2* description = classDesc(index);
        if (!description || description->SuperClassID() != GUP_CLASS_ID)
            continue;
        // A utility that doesn't ask to be kept never enters `utilities`, so the destructor won't
        // stop it.
        if (GUPPtr utility = description->Create(false); utility && utility->Start() == GUPRESULT_KEEP)
            utilities.push_back(std::move(utility));
    }
}

PluginModule::~PluginModule()
{
    ClosePluginWindows();
    Settle();
    theHold.Flush();
    for (const GUPPtr& utility : utilities)
        utility->Stop();
    // Members are destroyed only after this body ends, so without this the utilities would outlive
    // `shutdown`.
    utilities.clear();
    shutdown();
}

} // namespace host
