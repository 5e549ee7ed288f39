// The error and the about window are made when first wanted, as the main
// routine lets them be: the first failure shown makes the error window, even
// when memory has run out, and the About command makes the about window with
// all that the game's preparation set in it.
#include "game/window/TessarineForm.h"
#include "gui/Application.h"
#include "support/Processes.h"
#include "support/ScriptedDialogs.h"
#include "system/AboutForm.h"
#include "system/ErrorPlatform.h"
#include "system/ErrorForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class ErrorWindowOnFirstUse : public testing::Test {
protected:
    void SetUp() override
    {
        Err.Clear();
        MakeErrorFormOnFirstUse();
    }
    void TearDown() override
    {
        MakeErrorFormOnFirstUse(false);
        Err.Clear();
    }

    // The error window as the next dialog: its message area is kept, Okay pressed.
    void ExpectErrorWindow(std::string& shown)
    {
        Dialogs.ExpectModal("Error", [&shown](TForm& form) {
            auto& window = static_cast<TErrorForm&>(form);
            shown = window.MainMemo->GetText();
            ::SendMessageA(window.OkayButton->Handle(), BM_CLICK, 0, 0);
        });
    }

    static bool FailWith(const std::string& description)
    {
        return HandleErrors("TTest::Work", "Failed to load game.",
                            [&] { RaiseError("TTest::Step", description.c_str()); });
    }

    ScriptedDialogs Dialogs;
};

// Takes all the memory there is in blocks down to the smallest given, in ever
// smaller blocks, and gives it back when it goes.
class AllMemoryTaken {
public:
    explicit AllMemoryTaken(size_t smallest)
    {
        // Room for the list of blocks is made before anything is taken.
        Blocks.reserve(size_t{1} << 20);
        for (size_t size = size_t{64} << 20; size >= smallest; size /= 4)
            while (Blocks.size() < Blocks.capacity()) {
                void* block = std::malloc(size);
                if (!block)
                    break;
                Blocks.push_back(block);
            }
    }
    ~AllMemoryTaken()
    {
        for (void* block : Blocks)
            std::free(block);
    }
    AllMemoryTaken(const AllMemoryTaken&) = delete;
    AllMemoryTaken& operator=(const AllMemoryTaken&) = delete;

private:
    std::vector<void*> Blocks;
};

} // namespace

TEST_F(ErrorWindowOnFirstUse, IsMadeByTheFirstFailureShownAndKeptForTheNext)
{
    EXPECT_EQ(ErrorForm, nullptr);
    std::string shown;
    ExpectErrorWindow(shown);
    EXPECT_FALSE(FailWith("There is no such file."));
    ASSERT_NE(ErrorForm, nullptr);
    EXPECT_TRUE(shown.starts_with("DESCRIPTION\r\nFailed to load game.\r\n")) << shown;
    EXPECT_NE(shown.find("There is no such file."), std::string::npos) << shown;

    TErrorForm* first = ErrorForm;
    ExpectErrorWindow(shown);
    EXPECT_FALSE(FailWith("Picture cannot be decoded."));
    EXPECT_EQ(ErrorForm, first);
    EXPECT_NE(shown.find("Picture cannot be decoded."), std::string::npos) << shown;
}

namespace {

// The low-memory run goes in a process of its own: a Wine process that has
// run out of memory may not end cleanly, and must not hold up the test run.
const char LowMemoryChild[] = "TESSARINE_LOW_MEMORY_CHILD";

// What the process of its own found, as its exit code.
enum TLowMemoryOutcome : UINT { Shown = 0, MemoryLeft = 10, NotFailed, NoWindow, MessageMissing };

std::string ThisProgram()
{
    char name[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, name, MAX_PATH);
    return name;
}

} // namespace

TEST_F(ErrorWindowOnFirstUse, IsStillMadeWhenMemoryHasRunOut)
{
    if (!::GetEnvironmentVariableA(LowMemoryChild, nullptr, 0)) {
        ::SetEnvironmentVariableA(LowMemoryChild, "1");
        ChildProcess child(ThisProgram(), "--gtest_filter=ErrorWindowOnFirstUse.IsStillMadeWhenMemoryHasRunOut");
        ::SetEnvironmentVariableA(LowMemoryChild, nullptr);
        const DWORD outcome = child.WaitForExit(60000);
        EXPECT_NE(outcome, static_cast<DWORD>(MemoryLeft)) << "memory was left";
        EXPECT_NE(outcome, static_cast<DWORD>(NotFailed)) << "the failure was not reported";
        EXPECT_NE(outcome, static_cast<DWORD>(NoWindow)) << "no error window was made";
        EXPECT_NE(outcome, static_cast<DWORD>(MessageMissing)) << "the error window did not show the failure";
        EXPECT_EQ(outcome, static_cast<DWORD>(Shown));
        return;
    }
    // GoogleTest makes what it keeps for this thread now, not when memory is
    // gone; nothing is checked until it is back.
    SCOPED_TRACE("all memory taken");
    std::string shown;
    ExpectErrorWindow(shown);
    bool failed = false;
    bool memoryLeft = true;
    {
        // No block of a page is left. (With less still, Wine itself cannot go on.)
        const AllMemoryTaken taken(4096);
        void* page = std::malloc(4096);
        memoryLeft = page != nullptr;
        std::free(page);
        failed = !FailWith("Out of memory.");
    }
    const TLowMemoryOutcome outcome = memoryLeft                                   ? MemoryLeft
                                      : !failed                                    ? NotFailed
                                      : !ErrorForm                                 ? NoWindow
                                      : shown.find("Out of memory.") == std::string::npos ? MessageMissing
                                                                                   : Shown;
    // Ended at once, so that nothing Wine may have left half made can hold it.
    ::TerminateProcess(::GetCurrentProcess(), outcome);
}

TEST_F(ErrorWindowOnFirstUse, IsNotMadeWhereTheMainRoutineDidNotAllowIt)
{
    MakeErrorFormOnFirstUse(false);
    Dialogs.ExpectMessageBox("The error-dialog form is not created. You must create it.", "Error", MB_OK, IDOK);
    EXPECT_FALSE(FailWith("There is no such file."));
    EXPECT_EQ(ErrorForm, nullptr);
}

namespace {

class AboutWindowOnFirstUse : public testing::Test {
protected:
    void SetUp() override
    {
        Err.Clear();
        MakeAboutFormOnFirstUse();
    }
    void TearDown() override { MakeAboutFormOnFirstUse(false); }

    ScriptedDialogs Dialogs;
};

} // namespace

TEST_F(AboutWindowOnFirstUse, IsMadeByTheAboutCommandWithWhatThePreparationSetIn)
{
    TTessarineForm game;
    game.BeforeRun();
    EXPECT_EQ(AboutForm, nullptr);
    EXPECT_FALSE(Err.Raised);

    for (int time = 0; time < 2; ++time) {
        TAboutForm* shown = nullptr;
        Dialogs.ExpectModal("About", [&](TForm& form) {
            shown = static_cast<TAboutForm*>(&form);
            EXPECT_EQ(shown->HelpContext, 300);
            EXPECT_EQ(shown->ProgramNamePanel->GetCaption(), "Tessarine");
            EXPECT_EQ(shown->ProgramNamePanel->GetFont()->Style().Height, -40);
            EXPECT_EQ(shown->ProgramVersionLabel->GetCaption(), "Version 2.4, released on 12.05.2003");
            ::SendMessageA(shown->OkayButton->Handle(), BM_CLICK, 0, 0);
        });
        game.AboutMenuClick(nullptr);
        EXPECT_EQ(shown, AboutForm);
        ASSERT_NE(AboutForm, nullptr);
    }
}
