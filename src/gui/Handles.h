#pragma once

#include <windows.h>

#include <utility>

// Move-only owner of one OS handle. Traits names the handle type, the value
// that means "no handle" and how to close one.
template <typename Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() = default;
    explicit UniqueHandle(Type value) : Value(value) {}
    UniqueHandle(UniqueHandle&& other) noexcept : Value(std::exchange(other.Value, Traits::Invalid())) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.Value, Traits::Invalid()));
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Reset(); }

    Type Get() const { return Value; }
    explicit operator bool() const { return Value != Traits::Invalid(); }
    Type Release() { return std::exchange(Value, Traits::Invalid()); }
    void Reset(Type value = Traits::Invalid())
    {
        Type old = std::exchange(Value, value);
        if (old != Traits::Invalid())
            Traits::Close(old);
    }

private:
    Type Value = Traits::Invalid();
};

// Kernel objects whose "no handle" is null: mutexes, processes, threads.
struct KernelHandleTraits {
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::CloseHandle(h); }
};
using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;

// Files, whose "no handle" is INVALID_HANDLE_VALUE.
struct FileHandleTraits {
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::CloseHandle(h); }
};
using UniqueFileHandle = UniqueHandle<FileHandleTraits>;

// Folder searches, ended by FindClose.
struct FindTraits {
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::FindClose(h); }
};
using UniqueFind = UniqueHandle<FindTraits>;

struct MenuTraits {
    using Type = HMENU;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyMenu(h); }
};
using UniqueMenu = UniqueHandle<MenuTraits>;

struct AcceleratorTableTraits {
    using Type = HACCEL;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyAcceleratorTable(h); }
};
using UniqueAcceleratorTable = UniqueHandle<AcceleratorTableTraits>;

// A window this code made and nothing else destroys.
struct WindowTraits {
    using Type = HWND;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DestroyWindow(h); }
};
using UniqueWindow = UniqueHandle<WindowTraits>;

// Registry keys opened or created by the program; the predefined root keys are never owned.
struct RegistryKeyTraits {
    using Type = HKEY;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::RegCloseKey(h); }
};
using UniqueRegistryKey = UniqueHandle<RegistryKeyTraits>;
