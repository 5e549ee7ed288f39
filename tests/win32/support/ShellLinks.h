#pragma once

#include <windows.h>

#include <string>

// A link file as the shell's link object reads it back.
struct ShellLinkContent {
    std::string Target;
    std::string Arguments;
    std::string WorkingFolder;
    std::string Description;
    std::string IconPath;
    int IconIndex = 0;
    WORD HotKey = 0;
};

// Throws std::runtime_error when the file cannot be loaded as a link.
ShellLinkContent ReadShellLink(const std::string& linkFile);
