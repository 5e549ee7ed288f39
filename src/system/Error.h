#pragma once

#include <cstdint>
#include <functional>
#include <source_location>
#include <string>
#include <utility>

// Thrown after Err has been filled: catching it means the details are in Err.
class TRaisedErr {
};

// The place of a raise or trap: the routine's context string ("TClass::Method"
// or a plain routine name) with the source file and line of the call. Built
// implicitly from the context string, so the file and line are the caller's.
struct ErrorPlace {
    ErrorPlace(const char* function, std::source_location where = std::source_location::current())
        : Function(function), File(where.file_name()), Line(static_cast<int32_t>(where.line()))
    {
    }

    const char* Function;
    const char* File;
    int32_t Line;
};

// Where a failure was raised, trapped or shown, as the error record and the
// status contexts keep it: empty, with line 0, where nothing is known.
struct TFailurePlace {
    TFailurePlace() = default;
    TFailurePlace(std::string file, std::string function, int32_t line)
        : File(std::move(file)), Function(std::move(function)), Line(line)
    {
    }
    TFailurePlace(const ErrorPlace& place) : File(place.File), Function(place.Function), Line(place.Line) {}

    std::string File;
    std::string Function;
    int32_t Line = 0;
};

// The one process-wide error record: where and why the last failure was
// raised, and where it was trapped.
class TErr {
public:
    TErr();

    bool Raised = false;
    TFailurePlace RaisedAt;
    std::string Description;
    std::string Parameter1;
    std::string Parameter2;
    int32_t SystemErrorCode = 0;
    TFailurePlace TrappedAt;

    void Clear();
    void Raise(const TFailurePlace& place, const std::string& description, const std::string& parameter1 = {},
               const std::string& parameter2 = {}, int32_t systemErrorCode = 0);
    // Records the exception being handled (call it inside a catch block): its
    // message as description ("Unknown error." for anything but a
    // std::exception) and its type name as parameter 1.
    void RaiseException();
    void Trap(const TFailurePlace& place);
};

extern TErr Err;

// Fills Err with the caller's place and throws TRaisedErr.
[[noreturn]] void RaiseError(ErrorPlace place, const std::string& description, const std::string& parameter1 = {},
                             const std::string& parameter2 = {}, int32_t systemErrorCode = 0);

// The handler protocol without its last step: runs the work, turns whatever it
// throws into a record in Err and traps it at the given place. True when the
// work ran through without a recorded error.
bool TrapErrors(ErrorPlace place, const std::function<void()>& work);

// The demangled type name of the exception being handled; empty outside a catch block.
std::string CurrentExceptionTypeName();

// Tests of system error codes, shared by the file, link and log routines
// (ErrorPlatform.h has those that read the thread's last error code).
bool IsFailedErrorCode(uint32_t code);
bool IsFailedErrorCodeIgnoreExists(uint32_t code);
bool IsFindEndCode(int32_t code);
bool ComCallFailed(int32_t result);
