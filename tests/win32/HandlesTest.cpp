#include "gui/Handles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// A name no other process uses: the event behind it exists as long as a handle to it is open.
std::string EventName(const char* purpose)
{
    return std::string("TessarineHandlesTest-") + purpose + "-" + std::to_string(::GetCurrentProcessId());
}

bool EventExists(const std::string& name)
{
    const UniqueKernelHandle opened(::OpenEventA(SYNCHRONIZE, FALSE, name.c_str()));
    return static_cast<bool>(opened);
}

} // namespace

TEST(HandleOwner, ClosesItsHandleOnceWhoeverHoldsIt)
{
    const std::string name = EventName("moved");
    UniqueKernelHandle event(::CreateEventA(nullptr, TRUE, FALSE, name.c_str()));
    ASSERT_TRUE(event);
    {
        UniqueKernelHandle moved(std::move(event));
        EXPECT_FALSE(event);
        EXPECT_TRUE(EventExists(name));
    }
    EXPECT_FALSE(EventExists(name));
}

TEST(HandleOwner, PutClosesWhatItHeldAndOwnsWhatTheCallFillsIn)
{
    const std::string first = EventName("first");
    const std::string second = EventName("second");
    UniqueKernelHandle held(::CreateEventA(nullptr, TRUE, FALSE, first.c_str()));
    UniqueKernelHandle source(::CreateEventA(nullptr, TRUE, FALSE, second.c_str()));
    ASSERT_TRUE(held);
    ASSERT_TRUE(source);

    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), source.Get(), ::GetCurrentProcess(), held.Put(), 0, FALSE,
                                  DUPLICATE_SAME_ACCESS));
    EXPECT_FALSE(EventExists(first));
    ASSERT_TRUE(held);
    EXPECT_NE(held.Get(), source.Get());

    // The duplicate alone keeps the second event once its source is gone.
    source.Reset();
    EXPECT_TRUE(EventExists(second));
    held.Reset();
    EXPECT_FALSE(EventExists(second));
}

TEST(HandleOwner, ReleaseHandsTheHandleOverUnclosed)
{
    const std::string name = EventName("released");
    UniqueKernelHandle event(::CreateEventA(nullptr, TRUE, FALSE, name.c_str()));
    ASSERT_TRUE(event);
    const HANDLE raw = event.Release();
    EXPECT_FALSE(event);
    EXPECT_EQ(event.Get(), nullptr);
    EXPECT_TRUE(EventExists(name));
    UniqueKernelHandle(raw).Reset();
    EXPECT_FALSE(EventExists(name));
}

TEST(FileHandleOwner, TakesInvalidHandleValueForNoHandle)
{
    UniqueFileHandle none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Get(), INVALID_HANDLE_VALUE);

    UniqueFileHandle missing(::CreateFileA("C:\\TessarineHandlesTest\\missing.txt", GENERIC_READ, 0, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Release(), INVALID_HANDLE_VALUE);

    // Null is no "no handle" for a file owner, as it is for the kernel handle owner.
    UniqueFileHandle null(nullptr);
    EXPECT_TRUE(null);
    EXPECT_EQ(null.Release(), nullptr);
    EXPECT_FALSE(UniqueKernelHandle(nullptr));
}
