#pragma once

#include <string>

// Starts a program as the desktop's own shell starts it, with the rights of
// the player's desktop: from a raised process, a program started this way
// runs unraised, as the player's other programs do. This is the way Windows
// offers: the shell window of the desktop, its view's IShellDispatch2, and
// its ShellExecute. The parameters go as they are, the program starts in the
// directory (its own when empty) and is shown normally. Never throws: the
// outcome is left in FunStatContext ("Failed to run file." with the COM
// result of the step that failed; a shell that has no desktop, as when
// Explorer does not run, is one).
void RunFileFromDesktop(const std::string& file, const std::string& parameters, const std::string& directory);
