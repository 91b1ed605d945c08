/*
 * Connects the module to the host: the exported functions answer what the loader asks, and the
 * descriptor describes the one class, a utility plugin whose object does nothing but stay alive.
 * Loading runs `AttachOnLoad`, which stores the instance handle through `DllMain`; the texts
 * fetched by `GetString` depend on that handle.
 */
#include "plugin/Module.h"

#include "model/PluginClassID.h"
#include "ui/Resources.h"

#include <iterator>

namespace {

/// The global utility plugin. It only keeps the module loaded: everything else is in `KVZellInterface`.
class KVZell final : public GUP
{
public:
    std::uint32_t Start() override { return GUPRESULT_KEEP; }
    void Stop() override {}
    std::uintptr_t Control(std::uint32_t /*parameter*/) override { return 0; }
    IOResult Save(ISave* /*stream*/) override { return IO_OK; }
    IOResult Load(ILoad* /*stream*/) override { return IO_OK; }
    // Matches the `new` in `KVZellClassDesc::Create`.
    void DeleteThis() override { delete this; }
};

class KVZellClassDesc final : public ClassDesc2
{
public:
    int IsPublic() override { return 1; }
    GUPPtr Create(bool /*loading*/) override { return GUPPtr(new KVZell); }
    const wchar_t* ClassName() override { return GetString(IDS_CLASS_NAME); }
    const wchar_t* NonLocalizedClassName() override { return L"KelvaneZell"; }
    const wchar_t* InternalName() override { return L"KVZell"; }
    SClass_ID SuperClassID() override { return GUP_CLASS_ID; }
    Class_ID ClassID() override { return KVZELL_CLASS_ID; }
    const wchar_t* Category() override { return GetString(IDS_CATEGORY); }
    HINSTANCE HInstance() override { return hInstance; }
};

/// The loader calls no entry point in a shared object, so the module attaches itself.
[[gnu::constructor]] void AttachOnLoad()
{
    DllMain(&theResources, DLL_PROCESS_ATTACH, nullptr);
}

} // namespace

std::uint32_t NvOptimusEnablement = 1;
std::uint32_t AmdPowerXpressRequestHighPerformance = 1;

int DllMain(HINSTANCE instance, int reason, void* /*reserved*/)
{
    // Other reasons change nothing and still report success.
    if (reason == DLL_PROCESS_ATTACH) {
        MaxSDK::Util::UseLanguagePackLocale(instance);
        hInstance = instance;
    }
    return 1;
}

ClassDesc2* GetKVZellDesc()
{
    // Built at the first call and kept from then on, so callers all get the same pointer.
    static KVZellClassDesc descriptor;
    return &descriptor;
}

const wchar_t* GetString(int id)
{
    static wchar_t buffer[256];
    // Null before the module is attached, and for a missing or empty string. Longer texts are cut
    // to 255 characters and the terminator.
    return hInstance && LoadStringW(hInstance, id, buffer, std::size(buffer)) > 0 ? buffer : nullptr;
}

const wchar_t* LibDescription()
{
    return GetString(IDS_LIBDESCRIPTION);
}

int LibNumberClasses()
{
    return 1;
}

ClassDesc2* LibClassDesc(int index)
{
    // Has to agree with `LibNumberClasses`: a count of 1 makes 0 the one valid index.
    return index == 0 ? GetKVZellDesc() : nullptr;
}

std::uint32_t LibVersion()
{
    return HOST_PLUGIN_VERSION;
}

int LibInitialize()
{
    return 1;
}

int LibShutdown()
{
    return 1;
}
