#pragma once

#include <string>

// Makes the bytes the file's whole content, whole or not at all: they go into
// a new file beside it, on the disk before that file takes the old one's place
// in one step, so a reader sees the old content or the new, never a part. The
// new file's name is no longer than the file's own, so every path the system
// takes for the file works for it too. On any failure the file is left as it
// was, the new file is gone, and std::system_error names the file (not the new
// one) with the system's reason.
void WriteWholeFile(const std::string& fileName, const std::string& bytes);

// Adds the bytes at the end of the file, which is made when missing: all of
// them, on the disk, or none. A write that fails cuts the file back to what it
// held (a file it made goes again), and std::system_error names the file with
// the system's reason. Other programs may read and write the file meanwhile.
void AppendToFile(const std::string& fileName, const std::string& bytes);
