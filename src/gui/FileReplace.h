#pragma once

#include <string>

// Puts the file `replacement` in the place of `target`, replacing a file there
// in one step: a reader sees the old file or the new one, never a part. Gives 0
// or the system's error code (errno here, the Win32 code on Windows).
int ReplaceFileWith(const std::string& replacement, const std::string& target);

// Removes a file, ignoring failures: for leftovers of a failed write.
void RemoveFileQuietly(const std::string& fileName);
