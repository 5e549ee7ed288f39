#include "gui/FileDialogs.h"

#include "gui/DialogService.h"

bool TOpenDialog::Execute(HWND owner)
{
    return DialogService().OpenFile(owner, Filter, FileName);
}

bool TSaveDialog::Execute(HWND owner)
{
    return DialogService().SaveFile(owner, Filter, FileName);
}
