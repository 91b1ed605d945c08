/*
 * Writes the message to standard error before throwing, so it appears even where the exception is
 * caught.
 */
#include "sdk/core/Array.h"

#include <iostream>
#include <stdexcept>
#include <string>

void MaxSDK::ThrowBadIndex(int index, int size)
{
    const std::string what =
        "index " + std::to_string(index) + " is outside 0 to " + std::to_string(size - 1);
    std::cerr << "Assertion failed: " << what << '\n';
    throw std::out_of_range(what);
}
