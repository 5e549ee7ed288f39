#include "Application.h"

#include "DialogService.h"
#include "Form.h"

#include <stdexcept>

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    DestroyForms();
}

void TApplication::Initialize()
{
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form)
{
    if (!MainForm)
        MainForm = form.get();
    Forms.push_back(std::move(form));
}

void TApplication::Run()
{
    if (!MainForm)
        return;
    MainForm->Show();
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void TApplication::Terminate()
{
    ::PostQuitMessage(0);
}

void TApplication::DestroyForms()
{
    // Later forms may refer to earlier ones (the main form above all); destroy in reverse.
    while (!Forms.empty())
        Forms.pop_back();
    MainForm = nullptr;
}

void TApplication::HandleException(TObject* sender, std::exception_ptr exception)
{
    try {
        if (OnException) {
            OnException(sender, exception);
            return;
        }
        std::string message = ExceptionMessage(exception);
        DialogService().MessageBox(nullptr, message.empty() ? "Unknown error." : message, Title,
                                   MB_OK | MB_ICONERROR);
    } catch (...) {
        // A failing report of a failure has nowhere left to go.
    }
}

TApplication& Application()
{
    static TApplication application;
    return application;
}

std::string ExceptionMessage(std::exception_ptr exception)
{
    if (!exception)
        return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return {};
    }
}
