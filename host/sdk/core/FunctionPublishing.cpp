/*
 * Keeps the list in which core interfaces are found by name, and makes the guarded call into a
 * plugin. The list holds plain pointers and owns nothing: a constructor given `FP_CORE` adds the
 * object, and the destructor takes it out before the pointer can dangle.
 */
#include "sdk/core/FunctionPublishing.h"

#include "sdk/core/BusyScope.h"

namespace {

/// Built on first use, because interfaces register during static initialisation.
std::vector<FPInterfaceDesc*>& CoreInterfaces()
{
    static std::vector<FPInterfaceDesc*> interfaces;
    return interfaces;
}

} // namespace

FPInterfaceDesc::FPInterfaceDesc(Interface_ID interfaceID, std::string internalName, unsigned flags)
    : id(interfaceID), name(std::move(internalName))
{
    // The list is fetched even without the flag. Its static is then complete before this object
    // is, and so outlives an interface with static storage, whose destructor still needs it.
    if (auto& registered = CoreInterfaces(); flags & FP_CORE)
        registered.push_back(this);
}

FPInterfaceDesc::~FPInterfaceDesc()
{
    std::erase(CoreInterfaces(), this);
}

FPStatus FPInterfaceDesc::Invoke(FunctionID function, FPValue& result, const FPParams& params)
{
    // Stays open until the plugin's function returns or throws.
    const host::BusyScope busy;
    return _dispatch_fn(function, 0, result, params);
}

void FPInterfaceDesc::AppendFunction(FunctionID function, std::string functionName, ParamType resultType)
{
    functions.push_back({function, std::move(functionName), resultType});
}

void FPInterfaceDesc::AppendProperty(FunctionID getter, FunctionID setter, std::string propertyName,
                                     ParamType type)
{
    properties.push_back({getter, setter, std::move(propertyName), type});
}

FPInterfaceDesc* host::FindCoreInterface(std::string_view internalName)
{
    // Of two interfaces with the same name, the one registered first is found.
    const auto found = std::ranges::find(CoreInterfaces(), internalName, &FPInterfaceDesc::InternalName);
    return found != CoreInterfaces().end() ? *found : nullptr;
}
