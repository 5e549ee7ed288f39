#pragma once

#include "gui/ComPtr.h"

#include <windows.h>
#include <oleidl.h>

#include <string>

// A data object as a drag from the shell's file views carries it: the list of
// files (CF_HDROP) and nothing else.
ComPtr<IDataObject> FileListData(const std::wstring& file);
// A data object holding no files: a text.
ComPtr<IDataObject> TextData(const std::wstring& text);

// The system's part of a drag over the window's drop target that ends in a
// drop of the data, the copy that a file view offers: the effect the target chose.
DWORD DropOn(IDropTarget* target, IDataObject* data);
