#pragma once

#include "sdk/core/Types.h"

#include <memory>
#include <span>
#include <string_view>

struct StringResource
{
    int id;
    std::wstring_view text;
};

/// A dialog template that carries one rollup-window control.
struct DialogResource
{
    int id;
    int rollupControlID;
};

/// The resource table compiled into a module.
struct ModuleResources
{
    std::span<const StringResource> strings;
    std::span<const DialogResource> dialogs;
};

/// A module's handle, through which its resources are read.
using HINSTANCE = const ModuleResources*;

/// The plugin version that the host accepts from `LibVersion`.
constexpr std::uint32_t HOST_PLUGIN_VERSION = 0x5DC03C00;
constexpr int DLL_PROCESS_ATTACH = 1;

/// Copies as much of a string resource as fits into `buffer`, terminated; returns the characters copied.
int LoadStringW(HINSTANCE instance, int id, wchar_t* buffer, int capacity);

namespace MaxSDK::Util {

/// Makes the C library read and write numbers as the host's language, English, does.
void UseLanguagePackLocale(HINSTANCE instance);

} // namespace MaxSDK::Util

class ISave;
class ILoad;

enum IOResult
{
    IO_OK = 0,
};

constexpr std::uint32_t GUPRESULT_KEEP = 0;

/// A global utility plugin: created and started when its module has loaded, stopped when the host ends.
class GUP
{
public:
    virtual ~GUP() = default;

    virtual std::uint32_t Start() = 0;
    virtual void Stop() = 0;
    virtual std::uintptr_t Control(std::uint32_t parameter) = 0;
    virtual IOResult Save(ISave* stream) = 0;
    virtual IOResult Load(ILoad* stream) = 0;
    virtual void DeleteThis() = 0;

    struct Deleter
    {
        void operator()(GUP* plugin) const { plugin->DeleteThis(); }
    };
};

using GUPPtr = std::unique_ptr<GUP, GUP::Deleter>;

/// Describes one class of a module. A returned text is valid until the next one is asked for.
class ClassDesc2
{
public:
    virtual ~ClassDesc2() = default;

    virtual int IsPublic() = 0;
    virtual GUPPtr Create(bool loading) = 0;
    virtual const wchar_t* ClassName() = 0;
    virtual const wchar_t* NonLocalizedClassName() = 0;
    virtual const wchar_t* InternalName() = 0;
    virtual SClass_ID SuperClassID() = 0;
    virtual Class_ID ClassID() = 0;
    virtual const wchar_t* Category() = 0;
    virtual HINSTANCE HInstance() = 0;
};
