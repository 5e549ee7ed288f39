// The folder copy and delete beside links to folders and files elsewhere.
// Wine shows a Unix symbolic link to a folder as a folder that is a reparse
// point, as Windows shows a junction, and a link to a file as a plain file;
// folder_links.sh makes the links and names the folder that holds them in
// TESSARINE_LINKED_TREE.
#include "gui/Handles.h"
#include "text/WideText.h"
#include "support/ScriptedDialogs.h"
#include "system/Error.h"
#include "system/File.h"
#include "system/FileIdentity.h"
#include "system/FileOperations.h"
#include "system/FunStatus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FolderLinks : public testing::Test {
protected:
    void SetUp() override
    {
        const char* tree = std::getenv("TESSARINE_LINKED_TREE");
        ASSERT_NE(tree, nullptr) << "folder_links.sh runs this test";
        Tree = AddPathDelimiter(tree);
        for (const char* target : {"outside\\Kept.txt", "outside\\Sub\\Deep.txt", "outside\\thesis.doc",
                                   "outside\\notes.txt", "outside\\Empty"})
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
        EXPECT_TRUE(FileOrFolderExists(Tree + "outside\\Empty"));
        EXPECT_EQ(Content(Tree + "outside\\thesis.doc"), "thesis\n");
        EXPECT_EQ(Content(Tree + "outside\\notes.txt"), "notes\n");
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

TEST_F(FolderLinks, TheCopyLeavesTheLinksOut)
{
    const std::string package = Tree + "copy\\Package";
    const std::string installed = Tree + "copy\\Fresh";
    ExpectLinkedFolder(package + "\\Linked");
    CopyDeleteDirectory(package, installed, true);
    EXPECT_EQ(FunStatContext.Status, fsPerfect);
    EXPECT_TRUE(FileOrFolderExists(installed + "\\Readme.txt"));
    EXPECT_TRUE(FileOrFolderExists(installed + "\\Sub\\Inside.txt"));
    EXPECT_FALSE(FileOrFolderExists(installed + "\\Linked"));
    EXPECT_FALSE(FileOrFolderExists(installed + "\\thesis.doc"));
    ExpectOutsideIntact();
}

TEST_F(FolderLinks, TheCopyWritesNothingThroughALinkInItsWay)
{
    const std::string package = Tree + "copy\\Package";
    const std::string installed = Tree + "copy\\Installed";
    Dialogs.ExpectMessageBox("Failed to process directory.", "Error", MB_ICONERROR | MB_OKCANCEL, IDOK);
    CopyDeleteDirectory(package, installed, true);
    EXPECT_EQ(FunStatContext.Status, fsError);
    EXPECT_EQ(FunStatContext.Description, "The file is a link to another place.");
    EXPECT_EQ(FunStatContext.Parameter1, installed + "\\Readme.txt");
    ExpectOutsideIntact();
}

TEST_F(FolderLinks, AnEntryIsInPlaceOnlyWhereItReallyLies)
{
    const std::wstring folder = WideFromUtf8(Tree + "copy\\Package");
    const std::wstring location = GetRealLocation(folder);
    ASSERT_FALSE(location.empty());
    EXPECT_TRUE(LiesInPlace(folder + L"\\Readme.txt", location));
    EXPECT_TRUE(LiesInPlace(folder + L"\\Sub", location));
    EXPECT_FALSE(LiesInPlace(folder + L"\\thesis.doc", location));
    EXPECT_FALSE(LiesInPlace(folder + L"\\Linked", location));
    EXPECT_FALSE(LiesInPlace(folder + L"\\Missing.txt", location));
    // The link is not inside the folder, but what it leads to lies within the folder it leads to.
    EXPECT_TRUE(LiesWithin(folder + L"\\Linked\\Kept.txt", WideFromUtf8(Tree + "outside")));
}
