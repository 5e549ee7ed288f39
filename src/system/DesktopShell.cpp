/*
 * Reaches the automation object of the running desktop shell through a chain of COM interfaces and
 * asks it to start the file. The new process is then started by the shell and not by this one,
 * which is where its rights come from. Each step of the chain needs the one before it, and the
 * first failure ends it with its COM result. COM must be initialised on the calling thread.
 */
#include "system/DesktopShell.h"

#include "gui/ComPtr.h"
#include "system/FunStatus.h"
#include "text/WideText.h"

#include <windows.h>
#include <exdisp.h>
#include <oleauto.h>
#include <shldisp.h>
#include <shlobj.h>

namespace {

// A text for an automation call, freed when it goes.
class TAutomationText {
public:
    // The text ends at its first null character. If the allocation fails, Text is null, which
    // SysStringLen counts as length 0 and SysFreeString ignores.
    explicit TAutomationText(const std::string& text) : Text(::SysAllocString(WideFromUtf8(text).c_str())) {}
    ~TAutomationText() { ::SysFreeString(Text); }
    // A copy would free the same string a second time.
    TAutomationText(const TAutomationText&) = delete;
    TAutomationText& operator=(const TAutomationText&) = delete;

    BSTR Get() const { return Text; }

    // As an optional argument: the text, or nothing for an empty one.
    VARIANT Argument() const
    {
        // The VARIANT only borrows the string: it must not be cleared with VariantClear, nor used
        // after this object is gone.
        VARIANT argument;
        ::VariantInit(&argument);
        if (::SysStringLen(Text) > 0) {
            argument.vt = VT_BSTR;
            argument.bstrVal = Text;
        }
        return argument;
    }

private:
    BSTR Text;
};

// The desktop shell's automation object, or the COM result of the step that failed.
HRESULT DesktopShellDispatch(ComPtr<IShellDispatch2>& dispatch)
{
    ComPtr<IShellWindows> windows;
    // The list of shell windows is served by another process, hence the local server context.
    HRESULT result = ::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                        windows.PutVoid());
    if (FAILED(result))
        return result;
    VARIANT desktop;
    ::VariantInit(&desktop);
    desktop.vt = VT_I4;
    desktop.lVal = CSIDL_DESKTOP;
    VARIANT none;
    ::VariantInit(&none);
    long window = 0;
    ComPtr<IDispatch> found;
    // The dispatch flag makes the call fill found, the one output used; the window handle is taken
    // only because the call wants a place for it. S_FALSE is a success code, so it is turned into
    // E_FAIL: otherwise the caller would go on with an empty dispatch.
    result = windows->FindWindowSW(&desktop, &none, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, found.Put());
    // S_FALSE: there is no desktop window.
    if (result != S_OK || !found)
        return FAILED(result) ? result : E_FAIL;
    ComPtr<IServiceProvider> services;
    if (FAILED(result = found.QueryInterface(IID_IServiceProvider, services)))
        return result;
    ComPtr<IShellBrowser> browser;
    if (FAILED(result = services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.PutVoid())))
        return result;
    ComPtr<IShellView> view;
    if (FAILED(result = browser->QueryActiveShellView(view.Put())))
        return result;
    ComPtr<IDispatch> background;
    // Asks for the object of the view itself, not of an icon on it; that object leads to the
    // shell's application object.
    if (FAILED(result = view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.PutVoid())))
        return result;
    ComPtr<IShellFolderViewDual> folderView;
    if (FAILED(result = background.QueryInterface(IID_IShellFolderViewDual, folderView)))
        return result;
    ComPtr<IDispatch> application;
    if (FAILED(result = folderView->get_Application(application.Put())))
        return result;
    return application.QueryInterface(IID_IShellDispatch2, dispatch);
}

} // namespace

void RunFileFromDesktop(const std::string& file, const std::string& parameters, const std::string& directory)
{
    RunStatusRoutine("RunFileFromDesktop", [&](TStatusRoutine& routine) {
        ComPtr<IShellDispatch2> shell;
        HRESULT result = DesktopShellDispatch(shell);
        if (SUCCEEDED(result)) {
            // These three must live until ShellExecute returns, as the arguments point into them.
            const TAutomationText fileText(file);
            const TAutomationText parameterText(parameters);
            const TAutomationText directoryText(directory);
            // Left empty, so the shell uses the file's default verb.
            VARIANT operation;
            ::VariantInit(&operation);
            VARIANT show;
            ::VariantInit(&show);
            show.vt = VT_I4;
            show.lVal = SW_SHOWNORMAL;
            // Overwrites the result of the chain, so the one check below covers both finding the
            // shell and starting the file.
            result = shell->ShellExecute(fileText.Get(), parameterText.Argument(), directoryText.Argument(),
                                         operation, show);
        }
        if (FAILED(result))
            routine.Fail("Failed to run file.", file, "", static_cast<int32_t>(result));
    });
}
