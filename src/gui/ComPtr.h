#pragma once

#include <windows.h>
#include <unknwn.h>

#include <utility>

// Move-only owner of one reference to a COM interface, released when it goes.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(ComPtr&& other) noexcept : Pointer(std::exchange(other.Pointer, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.Pointer, nullptr));
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { Reset(); }

    Interface* Get() const { return Pointer; }
    Interface* operator->() const { return Pointer; }
    explicit operator bool() const { return Pointer != nullptr; }

    // Takes over a reference the caller owns.
    void Reset(Interface* pointer = nullptr)
    {
        Interface* old = std::exchange(Pointer, pointer);
        if (old)
            old->Release();
    }

    // For a call that hands out a new reference: the one held so far goes first.
    Interface** Put()
    {
        Reset();
        return &Pointer;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    // Another interface of the same object, through QueryInterface.
    template <typename Other>
    HRESULT QueryInterface(REFIID id, ComPtr<Other>& other) const
    {
        return Pointer->QueryInterface(id, other.PutVoid());
    }

private:
    Interface* Pointer = nullptr;
};
