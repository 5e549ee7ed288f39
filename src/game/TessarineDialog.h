#pragma once

#include "../gui/Form.h"
#include "Board.h"

// The game window: the main window of a game run.
class TTessarineForm : public TForm {
public:
    TTessarineForm();
    ~TTessarineForm() override;

    // Prepares the window once before the message loop runs.
    void BeforeRun();

    TBoard Board;
};

extern TTessarineForm* TessarineForm;
