#pragma once

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shtypes.h>

#include <utility>

// The "no handle" of most handle kinds.
template <typename Handle>
constexpr Handle NoHandle()
{
    return nullptr;
}

// The "no handle" of files and folder searches; INVALID_HANDLE_VALUE is no
// constant expression, so it cannot be a template argument itself.
inline HANDLE InvalidHandleValue()
{
    return INVALID_HANDLE_VALUE;
}

// Move-only owner of one handle of type Handle, closed by Close; None gives
// the value that means "no handle".
template <typename Handle, auto Close, Handle (*None)() = NoHandle<Handle>>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle value) : Value(value) {}
    UniqueHandle(UniqueHandle&& other) noexcept : Value(std::exchange(other.Value, None())) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.Value, None()));
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Reset(); }

    Handle Get() const { return Value; }
    explicit operator bool() const { return Value != None(); }
    Handle Release() { return std::exchange(Value, None()); }
    void Reset(Handle value = None())
    {
        Handle old = std::exchange(Value, value);
        if (old != None())
            Close(old);
    }

    // For a call that hands out a new handle through a pointer: the one held
    // so far goes first.
    Handle* Put()
    {
        Reset();
        return &Value;
    }

private:
    Handle Value = None();
};

// Kernel objects whose "no handle" is null: mutexes, processes, threads.
using UniqueKernelHandle = UniqueHandle<HANDLE, ::CloseHandle>;
using UniqueFileHandle = UniqueHandle<HANDLE, ::CloseHandle, InvalidHandleValue>;
using UniqueFind = UniqueHandle<HANDLE, ::FindClose, InvalidHandleValue>;
using UniqueMenu = UniqueHandle<HMENU, ::DestroyMenu>;
using UniqueAcceleratorTable = UniqueHandle<HACCEL, ::DestroyAcceleratorTable>;
// A window this code made and nothing else destroys.
using UniqueWindow = UniqueHandle<HWND, ::DestroyWindow>;
// Registry keys opened or created by the program; the predefined root keys are never owned.
using UniqueRegistryKey = UniqueHandle<HKEY, ::RegCloseKey>;
using UniqueLibrary = UniqueHandle<HMODULE, ::FreeLibrary>;
using UniqueImageList = UniqueHandle<HIMAGELIST, ::ImageList_Destroy>;
using UniqueHook = UniqueHandle<HHOOK, ::UnhookWindowsHookEx>;
// Item id lists the shell hands out, freed with the COM task allocator.
using UniqueItemIdList = UniqueHandle<PIDLIST_ABSOLUTE, ::CoTaskMemFree>;
// Text the system allocated for the caller, as FormatMessage's.
using UniqueLocalText = UniqueHandle<wchar_t*, ::LocalFree>;
