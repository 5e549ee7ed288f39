#include "gui/Registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace {

const char TestKeys[] = "Software\\TessarineTest";

// A key of its own under HKEY_CURRENT_USER\Software\TessarineTest, removed
// with everything in it at the end.
class RegistryKeys : public testing::Test {
protected:
    RegistryKeys()
    {
        static int counter = 0;
        Path = std::string(TestKeys) + "\\" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++counter);
    }
    ~RegistryKeys() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, Path.c_str());
        // Only when no other test process still has keys in it.
        ::RegDeleteKeyA(HKEY_CURRENT_USER, TestKeys);
    }

    bool Exists(const std::string& path) const
    {
        UniqueRegistryKey key;
        return ::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.Put()) == ERROR_SUCCESS;
    }

    // The value as the system reads it back, with its type.
    std::string ReadString(const std::string& path, const std::string& name, DWORD* type = nullptr) const
    {
        char data[1024] = {};
        DWORD size = sizeof data;
        DWORD readType = REG_NONE;
        if (::RegGetValueA(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &readType, data,
                           &size) != ERROR_SUCCESS)
            return "(missing)";
        if (type)
            *type = readType;
        return std::string(data, size > 0 && data[size - 1] == '\0' ? size - 1 : size);
    }

    void MakeKeyWithValue(const std::string& path) const
    {
        UniqueRegistryKey key;
        ASSERT_EQ(
            ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.Put(), nullptr),
            ERROR_SUCCESS);
        ::RegSetValueExA(key.Get(), "Value", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
    }

    std::string Path;
};

} // namespace

TEST_F(RegistryKeys, OpenKeyCreatesAMissingKeyAndWritesStringValues)
{
    TRegistry registry;
    EXPECT_EQ(registry.RootKey, HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey(Path + "\\Uninstall\\Tessarine", true));
    registry.WriteString("DisplayName", "Tessarine");
    registry.WriteString("UninstallString", "\"C:\\Program Files\\Tessarine\\Tessarine.exe\" /Uninstall");
    registry.WriteString("DisplayName", "Tessarine 2.4"); // a second write replaces the first
    registry.WriteString("", "");
    registry.CloseKey();

    DWORD type = REG_NONE;
    EXPECT_EQ(ReadString(Path + "\\Uninstall\\Tessarine", "DisplayName", &type), "Tessarine 2.4");
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(ReadString(Path + "\\Uninstall\\Tessarine", "UninstallString"),
              "\"C:\\Program Files\\Tessarine\\Tessarine.exe\" /Uninstall");
    EXPECT_EQ(ReadString(Path + "\\Uninstall\\Tessarine", ""), "");
}

TEST_F(RegistryKeys, OpenKeyOpensAnExistingKeyWithOrWithoutCreateAndALeadingBackslash)
{
    MakeKeyWithValue(Path + "\\Existing");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(Path + "\\Existing", false));
    registry.WriteString("Second", "2");
    ASSERT_TRUE(registry.OpenKey("\\" + Path + "\\Existing", true));
    registry.WriteString("Third", "3");
    EXPECT_EQ(ReadString(Path + "\\Existing", "Value"), "x"); // what was there stays
    EXPECT_EQ(ReadString(Path + "\\Existing", "Second"), "2");
    EXPECT_EQ(ReadString(Path + "\\Existing", "Third"), "3");
}

TEST_F(RegistryKeys, OpenKeyWithoutCreateOfAMissingKeyFailsAndCreatesNothing)
{
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKey(Path + "\\Missing", false));
    EXPECT_FALSE(Exists(Path + "\\Missing"));
    EXPECT_FALSE(Exists(Path));
}

TEST_F(RegistryKeys, AFailedOpenLeavesNoKeyOpenToWriteInto)
{
    MakeKeyWithValue(Path + "\\First");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(Path + "\\First", false));
    EXPECT_FALSE(registry.OpenKey(Path + "\\Missing", false));
    try {
        registry.WriteString("Stray", "value");
        ADD_FAILURE() << "A value was written with no key open.";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"Stray\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadString(Path + "\\First", "Stray"), "(missing)");
}

TEST_F(RegistryKeys, AKeyThatCannotBeCreatedIsNotOpened)
{
    // Under a key that is gone nothing can be created, as under one the user has no rights to.
    MakeKeyWithValue(Path + "\\Gone");
    UniqueRegistryKey gone;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, (Path + "\\Gone").c_str(), 0, KEY_ALL_ACCESS, gone.Put()),
              ERROR_SUCCESS);
    ASSERT_EQ(::RegDeleteTreeA(HKEY_CURRENT_USER, (Path + "\\Gone").c_str()), ERROR_SUCCESS);
    TRegistry registry;
    registry.RootKey = gone.Get();
    EXPECT_FALSE(registry.OpenKey("Sub", true));
    EXPECT_THROW(registry.WriteString("Value", "v"), std::runtime_error);
}

TEST_F(RegistryKeys, AWriteTheSystemRefusesThrowsNamingTheValueAndTheSystemError)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(Path + "\\Doomed", true));
    ASSERT_EQ(::RegDeleteTreeA(HKEY_CURRENT_USER, (Path + "\\Doomed").c_str()), ERROR_SUCCESS);
    try {
        registry.WriteString("DisplayName", "Tessarine");
        ADD_FAILURE() << "Writing into a deleted key succeeded.";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ERROR_KEY_DELETED);
        EXPECT_NE(std::string(e.what()).find("\"DisplayName\""), std::string::npos) << e.what();
    }
}

TEST_F(RegistryKeys, DeleteKeyRemovesTheKeyWithItsValuesAndSubKeysOnly)
{
    MakeKeyWithValue(Path + "\\Product\\Sub\\Deeper");
    MakeKeyWithValue(Path + "\\Product\\Other");
    MakeKeyWithValue(Path + "\\Product");
    MakeKeyWithValue(Path + "\\Neighbour");
    TRegistry registry;
    EXPECT_TRUE(registry.DeleteKey(Path + "\\Product"));
    EXPECT_FALSE(Exists(Path + "\\Product"));
    EXPECT_TRUE(Exists(Path + "\\Neighbour"));
    EXPECT_EQ(ReadString(Path + "\\Neighbour", "Value"), "x");
}

TEST_F(RegistryKeys, DeleteKeyOfAMissingKeyFails)
{
    MakeKeyWithValue(Path);
    TRegistry registry;
    EXPECT_FALSE(registry.DeleteKey(Path + "\\Missing"));
    EXPECT_TRUE(Exists(Path));
}

TEST_F(RegistryKeys, DeleteKeyRefusesToEmptyTheRootKey)
{
    MakeKeyWithValue(Path + "\\Child");
    UniqueRegistryKey root;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_ALL_ACCESS, root.Put()), ERROR_SUCCESS);
    TRegistry registry;
    registry.RootKey = root.Get();
    EXPECT_FALSE(registry.DeleteKey(""));
    EXPECT_FALSE(registry.DeleteKey("\\"));
    EXPECT_TRUE(Exists(Path + "\\Child"));
}
