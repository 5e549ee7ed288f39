// The manifest the built program carries, read back from its resources: it
// asks for no more rights than its starter has, so Windows neither raises it
// for a name like "Install.exe" nor redirects its writes into the VirtualStore.
#include "gui/Handles.h"
#include "support/Processes.h"
#include "text/WideText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

namespace {

// The text of the module's manifest (resource 1 of RT_MANIFEST); nothing when it has none.
std::optional<std::string> ManifestOf(HMODULE module)
{
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (!found)
        return std::nullopt;
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        return std::nullopt;
    return std::string(static_cast<const char*>(bytes), ::SizeofResource(module, found));
}

// The value of the attribute in the first element of that name; nothing when either is missing.
std::optional<std::string> AttributeOf(const std::string& xml, const std::string& element,
                                       const std::string& attribute)
{
    const size_t start = xml.find("<" + element + " ");
    if (start == std::string::npos)
        return std::nullopt;
    const size_t end = xml.find('>', start);
    const std::string tag = xml.substr(start, end - start);
    const size_t at = tag.find(" " + attribute + "=\"");
    if (at == std::string::npos)
        return std::nullopt;
    const size_t value = at + attribute.size() + 3;
    return tag.substr(value, tag.find('"', value) - value);
}

void ExpectAsInvoker(const std::string& manifest, const std::string& whose)
{
    EXPECT_EQ(AttributeOf(manifest, "requestedExecutionLevel", "level"), "asInvoker") << whose << "\n" << manifest;
    EXPECT_EQ(AttributeOf(manifest, "requestedExecutionLevel", "uiAccess"), "false") << whose;
    // Windows reads the level only inside trustInfo's security block.
    const size_t trust = manifest.find("<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">");
    const size_t level = manifest.find("<requestedExecutionLevel");
    const size_t trustEnd = manifest.find("</trustInfo>");
    EXPECT_TRUE(trust != std::string::npos && trust < level && level < trustEnd) << whose;
}

} // namespace

TEST(Manifest, TheProgramAndTheTestProgramsRunWithTheRightsOfWhoeverStartsThem)
{
    const UniqueLibrary program(::LoadLibraryExW(WideFromUtf8(WindowsPathOf(TESSARINE_EXE)).c_str(), nullptr,
                                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_TRUE(program) << TESSARINE_EXE;
    const std::optional<std::string> programManifest = ManifestOf(program.Get());
    ASSERT_TRUE(programManifest) << "the program has no manifest";
    ExpectAsInvoker(*programManifest, "the program");

    // A test program named like an installer would be raised by the guess too.
    const std::optional<std::string> ownManifest = ManifestOf(::GetModuleHandleW(nullptr));
    ASSERT_TRUE(ownManifest) << "the test program has no manifest";
    ExpectAsInvoker(*ownManifest, "the test program");
}
