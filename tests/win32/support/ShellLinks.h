#pragma once

#include <windows.h>

#include <string>

// A link file as the shell's link object reads it back.
struct ShellLinkContent {
    // The target the link's item list names, and the path the link keeps,
    // raw: both the same but that the path names a target outside the ANSI
    // code page in its short form.
    std::string Target;
    std::string StoredPath;
    std::string Arguments;
    std::string WorkingFolder;
    std::string Description;
    std::string IconPath;
    int IconIndex = 0;
    WORD HotKey = 0;
};

// Throws std::runtime_error when the file cannot be loaded as a link.
ShellLinkContent ReadShellLink(const std::string& linkFile);
