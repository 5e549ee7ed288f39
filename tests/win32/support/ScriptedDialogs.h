#pragma once

#include "gui/DialogService.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Stands in for the user at every modal dialog while it lives: each dialog
// must be the next one expected, whatever its kind, and is answered as
// scripted. Anything unexpected, and anything expected but never shown, fails
// the test. An unexpected dialog is answered as cancelled and leaves the
// script as it was.
class ScriptedDialogs final : public TDialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // The answer at a file dialog or the folder browser: the path the user
    // chooses, or Cancel.
    using PathAnswer = std::optional<std::string>;
    static constexpr std::nullopt_t Cancel = std::nullopt;

    void ExpectMessageBox(const std::string& text, const std::string& caption, UINT flags, int answer);
    void ExpectOpenFile(const std::string& filter, const std::string& initialFileName, const PathAnswer& answer);
    void ExpectSaveFile(const std::string& filter, const std::string& initialFileName, const PathAnswer& answer);
    void ExpectBrowseForFolder(const std::string& caption, const std::string& root, const PathAnswer& answer);
    // The form with the caption is shown; the user's part runs while it is up
    // (pressing its buttons, say) and its modal result is the answer.
    void ExpectModal(const std::string& caption, std::function<void(TForm& form)> userActs);
    // Beeps are no dialogs: they are counted, not scripted.
    const std::vector<UINT>& Beeps() const { return Sounded; }
    // The owner of each message box shown, in their order.
    const std::vector<HWND>& MessageBoxOwners() const { return Owners; }

    int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) override;
    bool OpenFile(HWND owner, const std::string& filter, std::string& fileName) override;
    bool SaveFile(HWND owner, const std::string& filter, std::string& fileName) override;
    bool BrowseForFolder(HWND owner, const std::string& caption, const std::string& root,
                         std::string& folder) override;
    int ShowModal(TForm& form) override;
    void Beep(UINT type) override { Sounded.push_back(type); }

private:
    struct MessageBoxShown {
        std::string Text;
        std::string Caption;
        UINT Flags;
        int Answer;
    };
    struct FileDialogShown {
        bool Save;
        std::string Filter;
        std::string InitialFileName;
        PathAnswer Answer;
    };
    struct FolderBrowserShown {
        std::string Caption;
        std::string Root;
        PathAnswer Answer;
    };
    struct ModalFormShown {
        std::string Caption;
        std::function<void(TForm& form)> UserActs;
    };
    using Expected = std::variant<MessageBoxShown, FileDialogShown, FolderBrowserShown, ModalFormShown>;

    static std::string Describe(const Expected& dialog);
    // The next expected dialog when it is of the kind shown (taken off the
    // script); otherwise the failure is reported and nothing is returned.
    template <typename Shown>
    std::optional<Shown> Next(const Expected& shown);
    bool FileDialog(bool save, const std::string& filter, std::string& fileName);

    std::deque<Expected> Script;
    std::vector<UINT> Sounded;
    std::vector<HWND> Owners;
};
