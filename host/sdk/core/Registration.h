/*
 * Ties an undo action to the lifetime of one object. Moving hands the action over and empties the
 * source, so it runs once, from the last holder.
 */
#pragma once

#include <functional>
#include <utility>

/// Keeps a callback registered: runs `undo` when it is destroyed, reset or assigned over.
class Registration
{
public:
    Registration() = default;
    explicit Registration(std::function<void()> undo) : unregister(std::move(undo)) {}
    // A plain move may leave a `std::function` in an unspecified state; the exchange makes sure
    // that the source is empty.
    Registration(Registration&& other) noexcept : unregister(std::exchange(other.unregister, nullptr)) {}
    Registration& operator=(Registration&& other) noexcept
    {
        Reset();
        unregister = std::exchange(other.unregister, nullptr);
        return *this;
    }
    ~Registration() { Reset(); }

    explicit operator bool() const { return unregister != nullptr; }

    void Reset()
    {
        // Emptied before the call, so a `Reset` from within the undo finds nothing to run.
        if (unregister)
            std::exchange(unregister, nullptr)();
    }

private:
    std::function<void()> unregister;
};
