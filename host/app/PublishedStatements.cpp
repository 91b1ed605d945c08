/*
 * Runs a typed statement on a published interface: `name.function()` calls, `name.property` prints
 * and `name.property = value` sets. `RunPublishedStatement` finds the interface and the member,
 * then `Call` or `SetOrPrint` parses the rest. Both check that the statement has ended before they
 * call a function or setter, so a malformed line changes nothing.
 */
#include "app/PublishedStatements.h"

#include "app/Text.h"
#include "sdk/core/FunctionPublishing.h"
#include "sdk/core/Listener.h"

namespace host {
namespace {

int TakeInteger(Statement& statement)
{
    const std::string_view word = statement.Take("an integer");
    if (const auto value = ToInteger<int>(word))
        return *value;
    throw Error(Quoted(word) + " is not an integer of 32 bits");
}

float TakeFloat(Statement& statement)
{
    return ToFloat(statement.Take("a number"));
}

Point2 TakePoint(Statement& statement)
{
    if (!statement.Accept("["))
        statement.Refuse("[x, y]");
    const float x = TakeFloat(statement);
    statement.Expect(",");
    const float y = TakeFloat(statement);
    statement.Expect("]");
    return {x, y};
}

FPValue TakeValue(Statement& statement, ParamType type)
{
    FPValue value;
    switch (type) {
    case TYPE_INT: value.Load(type, TakeInteger(statement)); break;
    case TYPE_FLOAT: value.Load(type, TakeFloat(statement)); break;
    case TYPE_POINT2: value.Load(type, TakePoint(statement)); break;
    // Every type without a case above is read as a boolean and loaded as 1 or 0.
    default: value.Load(type, statement.TakeChoice<int>({{"true", 1}, {"false", 0}}, "true or false"));
    }
    return value;
}

/// A whole number gets ".0", so that the text shows its type.
std::string FloatText(float value)
{
    std::string text;
    AppendNumber(text, value);
    // Text made only of digits and minus signs counts as whole: 5 gives `5.0`, while 2.5 stays as
    // it is.
    return text.find_first_not_of("-0123456789") == text.npos ? text + ".0" : text;
}

std::string ValueText(const FPValue& value)
{
    switch (value.type) {
    case TYPE_INT: return std::to_string(value.i);
    case TYPE_FLOAT: return FloatText(value.f);
    case TYPE_POINT2: return '[' + FloatText(value.p2.x) + ", " + FloatText(value.p2.y) + ']';
    default: return value.i != 0 ? "true" : "false";
    }
}

// Turns any status but `FPS_OK` into an `Error`. Functions and getters pass no parameters, and
// callers that need no result ignore it.
FPValue Invoke(FPInterfaceDesc& published, FunctionID id, const FPParams& params = {})
{
    FPValue result;
    if (published.Invoke(id, result, params) != FPS_OK)
        throw Error(published.InternalName() + " refused the call");
    return result;
}

void Call(FPInterfaceDesc& published, const FPFunctionDef& function, Statement& rest)
{
    if (!rest.Accept("(") || !rest.Accept(")"))
        rest.Refuse("() after the function " + function.name);
    rest.ExpectEnd();
    Invoke(published, function.id);
}

void SetOrPrint(FPInterfaceDesc& published, const FPPropertyDef& property, Statement& rest)
{
    if (rest.AtEnd()) {
        ListenerPrintf("%s\n", ValueText(Invoke(published, property.getterID)).c_str());
        return;
    }
    if (!rest.Accept("="))
        rest.Refuse("= after the property " + property.name);
    // The property's declared type decides how the text is read, so `1` is refused for a boolean.
    const FPParams params{{TakeValue(rest, property.type)}};
    rest.ExpectEnd();
    Invoke(published, property.setterID, params);
}

} // namespace

// `firstWord` must contain a dot, since the member is cut from just behind the first one: `a.b.c`
// means member `b.c` of interface `a`. Functions are searched before properties, so a function
// hides a property of the same name.
void RunPublishedStatement(std::string_view firstWord, Statement& rest)
{
    const std::string_view interfaceName = firstWord.substr(0, firstWord.find('.'));
    const std::string_view member = firstWord.substr(interfaceName.size() + 1);
    FPInterfaceDesc* published = FindCoreInterface(interfaceName);
    if (!published)
        throw Error("unknown interface " + Quoted(interfaceName));

    for (const FPFunctionDef& function : published->Functions())
        if (function.name == member)
            return Call(*published, function, rest);
    for (const FPPropertyDef& property : published->Properties())
        if (property.name == member)
            return SetOrPrint(*published, property, rest);
    // Nothing matched, so a following parenthesis decides which kind of member the message names.
    throw Error((rest.Accept("(") ? "unknown function " : "unknown property ") + Quoted(member));
}

} // namespace host
