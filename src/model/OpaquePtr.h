#pragma once

#include <memory>

/// Carries its own way of deleting, so that an owner needs only a forward declaration of the type.
template <class T>
struct OpaqueDeleter
{
    void (*destroy)(T*) = nullptr;

    void operator()(T* object) const { destroy(object); }
};

template <class T>
using OpaquePtr = std::unique_ptr<T, OpaqueDeleter<T>>;

template <class T, class... Arguments>
OpaquePtr<T> MakeOpaque(Arguments&&... arguments)
{
    return OpaquePtr<T>(new T(std::forward<Arguments>(arguments)...), {[](T* object) { delete object; }});
}
