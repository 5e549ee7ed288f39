#pragma once

#include "Object.h"

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TForm;

using TExceptionEvent = std::function<void(TObject* Sender, std::exception_ptr E)>;

// The one application object: it owns the forms, knows the main form (the
// first one created) and runs the message loop until the main form closes.
class TApplication : public TObject {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();

    const std::string& GetTitle() const { return Title; }
    void SetTitle(const std::string& title) { Title = title; }

    // The application owns the form; the first form created becomes the main form.
    template <typename Form, typename... Args>
    Form* CreateForm(Args&&... args)
    {
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        Form* created = form.get();
        AdoptForm(std::move(form));
        return created;
    }

    TForm* GetMainForm() const { return MainForm; }

    // Shows the main form and dispatches messages until it closes.
    void Run();

    // Ends the message loop of Run.
    void Terminate();

    // Destroys every form the application owns, the main form last.
    void DestroyForms();

    // Where an exception that nobody handled ends up (it cannot cross a window procedure).
    TExceptionEvent OnException;
    void HandleException(TObject* sender, std::exception_ptr exception);

private:
    void AdoptForm(std::unique_ptr<TForm> form);

    std::string Title;
    std::vector<std::unique_ptr<TForm>> Forms;
    TForm* MainForm = nullptr;
};

// Built on first use, so that objects made before the main routine may already bind to it.
TApplication& Application();

// The text an exception carries: what() of a standard exception, empty for anything else.
std::string ExceptionMessage(std::exception_ptr exception);
