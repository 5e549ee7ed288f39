// The folder copy and delete beside a link to a folder elsewhere. Wine shows a
// Unix symbolic link as a folder that is a reparse point, as Windows shows a
// junction; folder_links.sh makes the links and names the folder that holds
// them in TESSARINE_LINKED_TREE.
#include "gui/Handles.h"
#include "support/ScriptedDialogs.h"
#include "units/Error.h"
#include "units/File.h"
#include "units/FileOperations.h"
#include "units/FunStatus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class FolderLinks : public testing::Test {
protected:
    void SetUp() override
    {
        const char* tree = std::getenv("TESSARINE_LINKED_TREE");
        ASSERT_NE(tree, nullptr) << "folder_links.sh runs this test";
        Tree = AddPathDelimiter(tree);
        for (const char* target : {"outside\\Kept.txt", "outside\\Sub\\Deep.txt"})
            ASSERT_TRUE(FileOrFolderExists(Tree + target)) << target;
    }

    // The link as the folder search shows it: a folder and a reparse point.
    void ExpectLinkedFolder(const std::string& path)
    {
        WIN32_FIND_DATAA found{};
        const UniqueFind search(::FindFirstFileA(path.c_str(), &found));
        ASSERT_TRUE(search) << path;
        EXPECT_TRUE(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) << path;
        EXPECT_TRUE(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) << path;
    }

    void ExpectOutsideIntact()
    {
        EXPECT_TRUE(FileOrFolderExists(Tree + "outside\\Kept.txt"));
        EXPECT_TRUE(FileOrFolderExists(Tree + "outside\\Sub\\Deep.txt"));
    }

    std::string Tree;
    ScriptedDialogs Dialogs;
};

} // namespace

TEST_F(FolderLinks, TheDeleteRemovesTheFolderButNothingTheLinkPointsTo)
{
    const std::string folder = Tree + "delete\\Tessarine";
    ExpectLinkedFolder(folder + "\\Linked");
    DeleteDirectoryNoErrors(folder);
    EXPECT_FALSE(Err.Raised);
    ExpectOutsideIntact();
    EXPECT_FALSE(FileOrFolderExists(folder + "\\Readme.txt"));
    EXPECT_FALSE(FileOrFolderExists(folder + "\\Sub"));
    // Windows removes a junction as a folder; Wine cannot remove a Unix link
    // at all, so here the link and the folder holding it stay.
}

TEST_F(FolderLinks, TheCopyLeavesTheLinkOut)
{
    const std::string package = Tree + "copy\\Package";
    const std::string installed = Tree + "copy\\Installed";
    ExpectLinkedFolder(package + "\\Linked");
    CopyDeleteDirectory(package, installed, true);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_TRUE(FileOrFolderExists(installed + "\\Readme.txt"));
    EXPECT_TRUE(FileOrFolderExists(installed + "\\Sub\\Inside.txt"));
    EXPECT_FALSE(FileOrFolderExists(installed + "\\Linked"));
    ExpectOutsideIntact();
}
