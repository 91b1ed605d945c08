#pragma once

#include "sdk/core/Array.h"
#include "sdk/core/Point.h"
#include "sdk/core/Types.h"

#include <string>
#include <string_view>

enum ParamType
{
    TYPE_VOID = -1,
    TYPE_FLOAT = 0,
    TYPE_INT = 1,
    TYPE_BOOL = 4,
    TYPE_POINT2 = 30,
    TYPE_bool = 46,
};

enum FPStatus
{
    FPS_NO_SUCH_FUNCTION = -1,
    FPS_OK = 1,
};

using FunctionID = short;
constexpr unsigned FP_CORE = 4;

/// A value on its way between a script and a plugin. `type` says which member holds it; booleans use `i`.
struct FPValue
{
    ParamType type = TYPE_VOID;
    int i = 0;
    float f = 0;
    Point2 p2;

    void Load(ParamType valueType, int value) { *this = {valueType, value, 0, {}}; }
    void Load(ParamType valueType, float value) { *this = {valueType, 0, value, {}}; }
    void Load(ParamType valueType, Point2 value) { *this = {valueType, 0, 0, value}; }
};

struct FPParams
{
    Tab<FPValue> params;
};

/// A published function. None takes parameters.
struct FPFunctionDef
{
    FunctionID id;
    std::string name;
    ParamType resultType;
};

struct FPPropertyDef
{
    FunctionID getterID;
    FunctionID setterID;
    std::string name;
    ParamType type;
};

/// An interface that a plugin publishes to scripts. With `FP_CORE` it is registered for as long as it lives.
class FPInterfaceDesc
{
public:
    FPInterfaceDesc(Interface_ID interfaceID, std::string internalName, unsigned flags);
    virtual ~FPInterfaceDesc();
    FPInterfaceDesc(const FPInterfaceDesc&) = delete;
    FPInterfaceDesc& operator=(const FPInterfaceDesc&) = delete;

    Interface_ID GetID() const { return id; }
    const std::string& InternalName() const { return name; }
    const Tab<FPFunctionDef>& Functions() const { return functions; }
    const Tab<FPPropertyDef>& Properties() const { return properties; }

    /// The host's way into the plugin: runs a function, getter or setter inside a `host::BusyScope`.
    FPStatus Invoke(FunctionID function, FPValue& result, const FPParams& params = {});

protected:
    void AppendFunction(FunctionID function, std::string functionName, ParamType resultType);
    void AppendProperty(FunctionID getter, FunctionID setter, std::string propertyName, ParamType type);
    virtual FPStatus _dispatch_fn(FunctionID function, TimeValue t, FPValue& result,
                                  const FPParams& params) = 0;

private:
    Interface_ID id;
    std::string name;
    Tab<FPFunctionDef> functions;
    Tab<FPPropertyDef> properties;
};

namespace host {

/// The registered core interface of that name, or null.
FPInterfaceDesc* FindCoreInterface(std::string_view internalName);

} // namespace host
