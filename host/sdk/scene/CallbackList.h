#pragma once

#include <algorithm>
#include <vector>

namespace host {

/// Registered callbacks, which may be added and removed while they are being called.
template <class Callback>
class CallbackList
{
public:
    void Add(const Callback& callback) { callbacks.push_back(callback); }
    void Remove(const Callback& callback) { std::erase(callbacks, callback); }
    int Count() const { return static_cast<int>(callbacks.size()); }

    template <class Call>
    void ForEach(Call&& call) const
    {
        for (const Callback& callback : std::vector(callbacks))
            if (std::ranges::find(callbacks, callback) != callbacks.end())
                call(callback);
    }

private:
    std::vector<Callback> callbacks;
};

} // namespace host
