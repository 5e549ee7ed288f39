#pragma once

#include <string>

// The program's plain message boxes, modal for the whole task and owned by the
// application's window, and its two beeps.

// Shows the text under the title with the message-box flags (MB_*); 1 when the
// user chose OK, 2 for anything else, a box that failed to show included.
int ShowDialog(const std::string& title, const std::string& text, int flags);

// "Message", OK with the information icon.
void ShowInfo(const std::string& text);
// "Warning", OK with the exclamation icon.
void ShowWarning(const std::string& text);
// "Query", OK and Cancel with the question icon; true when the user chose OK.
bool Query(const std::string& text);

enum class TQueryAnswer { Yes, No, Cancel };
// "Query", Yes, No and Cancel with the question icon. A box that failed to
// show answers Cancel, so that nothing goes on unasked.
TQueryAnswer QueryYesNoCancel(const std::string& text);

// The system's default beep.
void BeepOk();
// The system's exclamation beep.
void BeepWarning();
