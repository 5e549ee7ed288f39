// A program started by the desktop's own shell: it runs with the folder and
// the parameters it was given, as a child of the shell, not of this process.
#include "support/Processes.h"
#include "system/DesktopShell.h"
#include "system/FilePath.h"
#include "system/FunStatus.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The processes running the program, each with the program of its parent.
std::vector<std::pair<DWORD, std::wstring>> ParentsOf(const std::wstring& program)
{
    std::vector<std::pair<DWORD, std::wstring>> parents;
    std::map<DWORD, std::wstring> names;
    UniqueKernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    std::vector<PROCESSENTRY32W> all;
    for (BOOL found = ::Process32FirstW(snapshot.Get(), &entry); found;
         found = ::Process32NextW(snapshot.Get(), &entry))
        all.push_back(entry);
    for (const PROCESSENTRY32W& process : all)
        names[process.th32ProcessID] = process.szExeFile;
    for (const PROCESSENTRY32W& process : all)
        if (::lstrcmpiW(process.szExeFile, program.c_str()) == 0)
            parents.emplace_back(process.th32ParentProcessID, names[process.th32ParentProcessID]);
    return parents;
}

} // namespace

TEST(DesktopShell, StartsAProgramInItsFolderWithItsParametersAsTheDesktopsChild)
{
    const TemporaryFolder folder;
    wchar_t system[MAX_PATH] = L"";
    ASSERT_NE(::GetSystemDirectoryW(system, MAX_PATH), 0u);
    // It tells its folder, then waits to be looked at, and says when it ends.
    std::ofstream(folder.Path() + "wait.cmd", std::ios::binary)
        << "@echo off\r\ncd > started.part\r\nmove started.part started.txt > nul\r\n"
           ":wait\r\nif not exist release.txt goto wait\r\necho done > ended.txt\r\n";
    const std::string record = folder.Path() + "started.txt";
    FunStatContext.Reset(fsPerfect);
    RunFileFromDesktop(Utf8FromWide(system) + "\\cmd.exe", "/c wait.cmd", folder.Path());
    EXPECT_EQ(FunStatContext.Status, fsPerfect) << FunStatContext.Description;
    const DWORD start = ::GetTickCount();
    while (Content(record).empty() && ::GetTickCount() - start < 20000)
        ::Sleep(50);
    EXPECT_EQ(Content(record), RemovePathDelimiter(folder.Path()) + "\r\n");

    const auto parents = ParentsOf(L"cmd.exe");
    std::ofstream(folder.Path() + "release.txt") << "go";
    // Its folder goes with the test: it must have ended by then.
    const DWORD released = ::GetTickCount();
    while (Content(folder.Path() + "ended.txt").empty() && ::GetTickCount() - released < 20000)
        ::Sleep(50);
    ASSERT_FALSE(parents.empty()) << "no command processor runs";
    for (const auto& [parent, name] : parents) {
        EXPECT_NE(parent, ::GetCurrentProcessId());
        EXPECT_EQ(::lstrcmpiW(name.c_str(), L"explorer.exe"), 0) << Utf8FromWide(name);
    }
}
