#include "gui/FileDrop.h"

#include <shellapi.h>

#include <atomic>
#include <utility>

namespace {

FORMATETC FileListFormat()
{
    return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The first file of the data object's list of files; empty when it holds none.
std::wstring FirstFile(IDataObject* data)
{
    FORMATETC format = FileListFormat();
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium)))
        return {};
    std::wstring name;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        auto* files = static_cast<HDROP>(medium.hGlobal);
        const UINT length = ::DragQueryFileW(files, 0, nullptr, 0);
        if (length > 0) {
            name.resize(length);
            if (::DragQueryFileW(files, 0, name.data(), length + 1) != length)
                name.clear();
        }
    }
    // The medium is the data object's to free, as it says.
    ::ReleaseStgMedium(&medium);
    return name;
}

class TDropTargetObject final : public IDropTarget {
public:
    explicit TDropTargetObject(TFileDropTarget::TDropEvent onDrop) : OnDrop(std::move(onDrop)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDropTarget) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++References; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --References;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        FORMATETC format = FileListFormat();
        HoldsFiles = data && data->QueryGetData(&format) == S_OK;
        return Effect(effect);
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override { return Effect(effect); }
    HRESULT STDMETHODCALLTYPE DragLeave() override
    {
        HoldsFiles = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        const bool files = HoldsFiles;
        HoldsFiles = false;
        if (!effect)
            return E_INVALIDARG;
        if (!files || !data || !(*effect & DROPEFFECT_COPY)) {
            *effect = DROPEFFECT_NONE;
            return S_OK;
        }
        *effect = DROPEFFECT_COPY;
        const std::wstring name = FirstFile(data);
        if (!name.empty() && OnDrop)
            OnDrop(name);
        return S_OK;
    }

private:
    // The files are opened, not moved: a copy, where the source allows one.
    HRESULT Effect(DWORD* effect) const
    {
        if (!effect)
            return E_INVALIDARG;
        *effect = HoldsFiles && (*effect & DROPEFFECT_COPY) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }

    std::atomic<ULONG> References{1};
    TFileDropTarget::TDropEvent OnDrop;
    bool HoldsFiles = false;
};

} // namespace

TFileDropTarget::TFileDropTarget(HWND window, TDropEvent onDrop) : Window(window)
{
    Object.Reset(new TDropTargetObject(std::move(onDrop)));
    IsRegistered = SUCCEEDED(::RegisterDragDrop(Window, Object.Get()));
}

TFileDropTarget::~TFileDropTarget()
{
    if (IsRegistered)
        ::RevokeDragDrop(Window);
}
