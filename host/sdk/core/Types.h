#pragma once

#include <cstdint>

using TimeValue = int;
using SClass_ID = std::uint32_t;

/// A native window; 0 for none.
using HWND = std::uintptr_t;

/// One of the host's cursor shapes.
enum class HCURSOR
{
    None,
    Move,
    Select,
};

struct Class_ID
{
    std::uint32_t a = 0;
    std::uint32_t b = 0;

    bool operator==(const Class_ID&) const = default;
};

struct Interface_ID
{
    std::uint32_t a = 0;
    std::uint32_t b = 0;

    bool operator==(const Interface_ID&) const = default;
};

constexpr SClass_ID BASENODE_CLASS_ID = 1;
constexpr SClass_ID GUP_CLASS_ID = 0x10E0;
