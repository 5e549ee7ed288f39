#include "ScriptedDialogs.h"

#include "gui/Form.h"

#include <gtest/gtest.h>

#include <type_traits>

ScriptedDialogs::ScriptedDialogs()
{
    SetDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    SetDialogService(nullptr);
    for (const Expected& left : Script)
        ADD_FAILURE() << "Expected but never shown: " << Describe(left) << ".";
}

void ScriptedDialogs::ExpectMessageBox(const std::string& text, const std::string& caption, UINT flags, int answer)
{
    Script.push_back(MessageBoxShown{text, caption, flags, answer});
}

void ScriptedDialogs::ExpectOpenFile(const std::string& filter, const std::string& initialFileName,
                                     const PathAnswer& answer)
{
    Script.push_back(FileDialogShown{false, filter, initialFileName, answer});
}

void ScriptedDialogs::ExpectSaveFile(const std::string& filter, const std::string& initialFileName,
                                     const PathAnswer& answer)
{
    Script.push_back(FileDialogShown{true, filter, initialFileName, answer});
}

void ScriptedDialogs::ExpectBrowseForFolder(const std::string& caption, const std::string& root,
                                            const PathAnswer& answer)
{
    Script.push_back(FolderBrowserShown{caption, root, answer});
}

void ScriptedDialogs::ExpectModal(const std::string& caption, std::function<void(TForm& form)> userActs)
{
    Script.push_back(ModalFormShown{caption, std::move(userActs)});
}

std::string ScriptedDialogs::Describe(const Expected& dialog)
{
    if (const auto* box = std::get_if<MessageBoxShown>(&dialog))
        return "the message box \"" + box->Text + "\" captioned \"" + box->Caption + "\"";
    if (const auto* file = std::get_if<FileDialogShown>(&dialog))
        return std::string(file->Save ? "the save dialog" : "the open dialog") + " for \"" + file->InitialFileName +
               "\"";
    if (const auto* form = std::get_if<ModalFormShown>(&dialog))
        return "the modal form \"" + form->Caption + "\"";
    const auto& browser = std::get<FolderBrowserShown>(dialog);
    return "the folder browser \"" + browser.Caption + "\" at \"" + browser.Root + "\"";
}

template <typename Shown>
std::optional<Shown> ScriptedDialogs::Next(const Expected& shown)
{
    if (Script.empty()) {
        ADD_FAILURE() << "Unexpected: " << Describe(shown) << " was shown.";
        return std::nullopt;
    }
    const auto* next = std::get_if<Shown>(&Script.front());
    // An open dialog does not stand for a save dialog, nor the other way round.
    bool sameKind = next != nullptr;
    if constexpr (std::is_same_v<Shown, FileDialogShown>)
        sameKind = sameKind && next->Save == std::get<FileDialogShown>(shown).Save;
    if (!sameKind) {
        ADD_FAILURE() << "Unexpected: " << Describe(shown) << " was shown where " << Describe(Script.front())
                      << " was expected.";
        return std::nullopt;
    }
    Shown taken = *next;
    Script.pop_front();
    return taken;
}

int ScriptedDialogs::MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags)
{
    Owners.push_back(owner);
    const std::optional<MessageBoxShown> next = Next<MessageBoxShown>(MessageBoxShown{text, caption, flags, 0});
    if (!next)
        return IDCANCEL;
    EXPECT_EQ(text, next->Text);
    EXPECT_EQ(caption, next->Caption);
    EXPECT_EQ(flags, next->Flags) << "for the message box \"" << text << "\"";
    return next->Answer;
}

bool ScriptedDialogs::FileDialog(bool save, const std::string& filter, std::string& fileName)
{
    const std::optional<FileDialogShown> next = Next<FileDialogShown>(FileDialogShown{save, filter, fileName, {}});
    if (!next)
        return false;
    EXPECT_EQ(filter, next->Filter) << "for " << Describe(*next);
    EXPECT_EQ(fileName, next->InitialFileName) << "as the initial file name";
    if (!next->Answer)
        return false;
    fileName = *next->Answer;
    return true;
}

bool ScriptedDialogs::OpenFile(HWND /*owner*/, const std::string& filter, std::string& fileName)
{
    return FileDialog(false, filter, fileName);
}

bool ScriptedDialogs::SaveFile(HWND /*owner*/, const std::string& filter, std::string& fileName)
{
    return FileDialog(true, filter, fileName);
}

bool ScriptedDialogs::BrowseForFolder(HWND /*owner*/, const std::string& caption, const std::string& root,
                                      std::string& folder)
{
    folder.clear();
    const std::optional<FolderBrowserShown> next = Next<FolderBrowserShown>(FolderBrowserShown{caption, root, {}});
    if (!next)
        return false;
    EXPECT_EQ(caption, next->Caption);
    EXPECT_EQ(root, next->Root) << "as the root of the folder browser \"" << caption << "\"";
    if (!next->Answer)
        return false;
    folder = *next->Answer;
    return true;
}

int ScriptedDialogs::ShowModal(TForm& form)
{
    const std::string caption = form.GetCaption();
    const std::optional<ModalFormShown> next = Next<ModalFormShown>(ModalFormShown{caption, {}});
    if (!next)
        return mrCancel;
    EXPECT_EQ(caption, next->Caption);
    form.ModalResult = mrNone;
    form.Show();
    if (next->UserActs)
        next->UserActs(form);
    form.Hide();
    const int result = form.ModalResult == mrNone ? mrCancel : form.ModalResult;
    form.ModalResult = mrNone;
    return result;
}
