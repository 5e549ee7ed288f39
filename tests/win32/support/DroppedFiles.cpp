/*
 * Builds data objects like those a drag hands to a window and plays the system's side of a drop on
 * a target. The two makers lay out their bytes, a file list or a text, and wrap them in a COM
 * object that offers exactly one format. DropOn then takes the target through enter, over and
 * drop, or leave if it refuses, and gives back the effect it chose.
 */
#include "DroppedFiles.h"

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// The data of one format in global memory, handed out as a copy the receiver frees.
class TOneFormatData final : public IDataObject {
public:
    TOneFormatData(CLIPFORMAT format, std::string bytes) : Format(format), Bytes(std::move(bytes)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (id == IID_IUnknown || id == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++References; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the object may be gone before it is returned.
        const ULONG left = --References;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        // The same test as a plain query, so what QueryGetData accepts and what is delivered
        // cannot differ.
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
        if (!memory)
            return E_OUTOFMEMORY;
        std::memcpy(::GlobalLock(memory), Bytes.data(), Bytes.size());
        ::GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        // Null here means that the receiver frees the memory itself, so each call hands out a
        // block of its own.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        // The caller may allow several media at once, so the bit for global memory is tested
        // rather than the whole value compared.
        return format && format->cfFormat == Format && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    // Starts at one: the creator holds the new object without calling AddRef.
    std::atomic<ULONG> References{1};
    CLIPFORMAT Format;
    std::string Bytes;
};

// The bytes cover just the characters of the string, so a closing NUL has to be part of the text
// passed in.
std::string WideBytes(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

} // namespace

ComPtr<IDataObject> FileListData(const std::wstring& file)
{
    // The header, then the names, each ended by a NUL, and a NUL after the last.
    DROPFILES header{};
    // The names begin right behind the header, and this offset tells the reader so.
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += WideBytes(file + L'\0' + L'\0');
    ComPtr<IDataObject> data;
    data.Reset(new TOneFormatData(CF_HDROP, bytes));
    return data;
}

ComPtr<IDataObject> TextData(const std::wstring& text)
{
    ComPtr<IDataObject> data;
    data.Reset(new TOneFormatData(CF_UNICODETEXT, WideBytes(text + L'\0')));
    return data;
}

DWORD DropOn(IDropTarget* target, IDataObject* data)
{
    const POINTL point{100, 100};
    const DWORD offered = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    DWORD effect = offered;
    if (FAILED(target->DragEnter(data, MK_LBUTTON, point, &effect)))
        return DROPEFFECT_NONE;
    // The target overwrote the value in the call before, so the full offer is set again for each
    // step.
    effect = offered;
    target->DragOver(MK_LBUTTON, point, &effect);
    // A target that refuses while the drag is over it is told that the drag has left, and gets no
    // drop.
    if (effect == DROPEFFECT_NONE) {
        target->DragLeave();
        return DROPEFFECT_NONE;
    }
    effect = offered;
    if (FAILED(target->Drop(data, 0, point, &effect)))
        return DROPEFFECT_NONE;
    return effect;
}
