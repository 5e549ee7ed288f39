#include "TessarineDialog.h"

#include "../units/Error.h"
#include "GameFiles.h"

#include <windows.h>

TTessarineForm* TessarineForm = nullptr;

TTessarineForm::TTessarineForm()
{
    TessarineForm = this;
    SetCaption("Tessarine game");
    SetBorderStyle(TFormBorderStyle::Single);
    SetClientSize(760, 520);
}

TTessarineForm::~TTessarineForm()
{
    if (TessarineForm == this)
        TessarineForm = nullptr;
}

void TTessarineForm::BeforeRun()
{
    HandleErrors("TTessarineForm::BeforeRun", "Failed to prepare main window.", [] {
        // The folder usually exists already; that is no failure.
        ::SetLastError(0);
        ::CreateDirectoryA(GetGamesPath().c_str(), nullptr);
    });
}
