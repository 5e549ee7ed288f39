// Only regular files on a disk are read or written as games, options or
// pictures: devices answer to file names in any folder, and a read of one can
// wait for ever. The system itself says which names are devices.
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "system/DiskFile.h"
#include "system/Error.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

namespace {

struct NameCase {
    const char* Name; // after the test's folder, unless it starts with a backslash
    TDiskFileName Kind;
};

void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << '"' << c.Name << '"';
}

class DiskFileNames : public testing::TestWithParam<NameCase> {};

} // namespace

TEST_P(DiskFileNames, AreTheSystemsDevicesOrFiles)
{
    const TemporaryFolder folder;
    WriteFileBytes(folder.Path() + "game.tsg", "[TessarineGame]\r\n");
    ::CreateDirectoryA((folder.Path() + "Games").c_str(), nullptr);
    const std::string name = GetParam().Name;
    const std::string path = name.starts_with("\\") ? name : folder.Path() + name;
    EXPECT_EQ(CheckDiskFileName(path), GetParam().Kind);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DiskFileNames,
    testing::Values(NameCase{"game.tsg", TDiskFileName::Disk}, NameCase{"missing.tsg", TDiskFileName::Disk},
                    NameCase{"Games", TDiskFileName::Disk}, NameCase{"COM1.tsg", TDiskFileName::Device},
                    NameCase{"com9.TSG", TDiskFileName::Device}, NameCase{"AUX.tsg", TDiskFileName::Device},
                    NameCase{"NUL.tsg", TDiskFileName::Device}, NameCase{"nul", TDiskFileName::Device},
                    NameCase{"LPT1.tsg", TDiskFileName::Device}, NameCase{"PRN.tsg", TDiskFileName::Device},
                    NameCase{"CON.ini", TDiskFileName::Device}, NameCase{"AUX.tsg.bak", TDiskFileName::Device},
                    NameCase{"COM10.tsg", TDiskFileName::Disk}, NameCase{"COM.tsg", TDiskFileName::Disk},
                    NameCase{"Console.tsg", TDiskFileName::Disk}, NameCase{"\\\\.\\COM1", TDiskFileName::Device},
                    NameCase{"\\\\.\\pipe\\tessarine", TDiskFileName::Device},
                    NameCase{"\\\\?\\GLOBALROOT\\Device\\Null", TDiskFileName::Device},
                    NameCase{"\\\\?\\C:\\windows\\win.ini", TDiskFileName::Disk},
                    NameCase{"\\\\?\\UNC\\server\\share\\game.tsg", TDiskFileName::Disk}));

// Under Wine the host's own files show on drive Z: its character devices too.
TEST(DiskFileName, OfAHostsCharacterDeviceIsNoDiskFile)
{
    if (::GetFileAttributesA("Z:\\dev") == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "No host's devices on drive Z: here.";
    EXPECT_EQ(CheckDiskFileName("Z:\\dev\\zero"), TDiskFileName::NoDiskFile);
    EXPECT_EQ(CheckDiskFileName("Z:\\dev\\null"), TDiskFileName::NoDiskFile);
}

TEST(RequireDiskFile, RaisesAtThePlaceWithTheNameAndPassesFiles)
{
    Err.Clear();
    const TemporaryFolder folder;
    EXPECT_NO_THROW(RequireDiskFile("Reader", folder.Path() + "game.tsg"));
    const std::string device = folder.Path() + "COM1.tsg";
    EXPECT_THROW(RequireDiskFile("Reader", device), TRaisedErr);
    EXPECT_EQ(Err.Description, "The name is reserved for a device.");
    EXPECT_EQ(Err.Parameter1, device);
    EXPECT_EQ(Err.RaisedAt.Function, "Reader");
    if (::GetFileAttributesA("Z:\\dev") != INVALID_FILE_ATTRIBUTES) {
        EXPECT_THROW(RequireDiskFile("Reader", "Z:\\dev\\zero"), TRaisedErr);
        EXPECT_EQ(Err.Description, "The file is no disk file.");
    }
    Err.Clear();
}

namespace {

// The system's open back in place at the end of a test that stood in for it.
struct SystemOpeningBack {
    ~SystemOpeningBack() { SetNameOpening(nullptr); }
};

} // namespace

// A name on a server that does not answer holds the open for the network's
// own time-out; the window waits no longer than the limit and the name is refused.
TEST(DiskFileName, WhoseOpenDoesNotAnswerInTimeIsRefusedWithoutWaitingForIt)
{
    const SystemOpeningBack back;
    auto release = std::make_shared<HANDLE>(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    SetNameOpening(
        [release](const std::wstring&) {
            ::WaitForSingleObject(*release, 10000);
            return TDiskFileName::Disk;
        },
        300);
    Err.Clear();
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(CheckDiskFileName("\\\\unreachable\\share\\game.tsg"), TDiskFileName::NoAnswer);
    const DWORD waited = ::GetTickCount() - start;
    EXPECT_GE(waited, 250u);
    EXPECT_LT(waited, 5000u);
    EXPECT_THROW(RequireDiskFile("Reader", "\\\\unreachable\\share\\game.tsg"), TRaisedErr);
    EXPECT_EQ(Err.Description, "The file's drive or server does not answer.");
    EXPECT_EQ(Err.Parameter1, "\\\\unreachable\\share\\game.tsg");
    ::SetEvent(*release);
    Err.Clear();
}

TEST(DiskFileName, OnTheNetworkIsOpenedOnAThreadOfItsOwnThatShowsNoBoxForADriveWithoutItsDisk)
{
    const SystemOpeningBack back;
    struct Seen {
        DWORD Thread = 0;
        DWORD ErrorMode = 0;
        std::wstring Path;
    };
    auto seen = std::make_shared<Seen>();
    SetNameOpening([seen](const std::wstring& path) {
        seen->Thread = ::GetCurrentThreadId();
        seen->ErrorMode = ::GetThreadErrorMode();
        seen->Path = path;
        return TDiskFileName::NoDiskFile;
    });
    for (const char* name : {"\\\\server\\share\\game.tsg", "\\\\?\\UNC\\server\\share\\game.tsg"}) {
        EXPECT_EQ(CheckDiskFileName(name), TDiskFileName::NoDiskFile) << name;
        EXPECT_NE(seen->Thread, ::GetCurrentThreadId()) << name;
        EXPECT_TRUE(seen->ErrorMode & SEM_FAILCRITICALERRORS) << name;
        EXPECT_EQ(seen->Path, WideFromUtf8(name));
    }
    // A name on a disk of this computer is opened at once, where it is asked for.
    const TemporaryFolder folder;
    EXPECT_EQ(CheckDiskFileName(folder.Path() + "game.tsg"), TDiskFileName::NoDiskFile);
    EXPECT_EQ(seen->Thread, ::GetCurrentThreadId());
    // The names the text alone shows to be devices are not opened at all.
    seen->Path.clear();
    EXPECT_EQ(CheckDiskFileName(folder.Path() + "COM1.tsg"), TDiskFileName::Device);
    EXPECT_TRUE(seen->Path.empty());
}
