/*
 * Keeps the error record Err and carries failures through it. RaiseError fills Err and then throws
 * an empty TRaisedErr, so the details travel in Err and not in the exception. TrapErrors runs a
 * piece of work, turns other exceptions into the same record and adds the place of the trap. The
 * tests at the end sort system codes into real failures and harmless answers.
 */
#include "system/Error.h"

#include "gui/ExceptionMessage.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

TErr Err;

TErr::TErr()
{
    Clear();
}

void TErr::Clear()
{
    Raised = false;
    RaisedAt = {};
    Description.clear();
    Parameter1.clear();
    Parameter2.clear();
    SystemErrorCode = 0;
    TrappedAt = {};
}

void TErr::Raise(const TFailurePlace& place, const std::string& description, const std::string& parameter1,
                 const std::string& parameter2, int32_t systemErrorCode)
{
    Raised = true;
    RaisedAt = place;
    Description = description;
    Parameter1 = parameter1;
    Parameter2 = parameter2;
    SystemErrorCode = systemErrorCode;
}

void TErr::RaiseException()
{
    // The C++ run time keeps no file or line of a throw.
    Raise({}, ExceptionMessage().value_or("Unknown error."), CurrentExceptionTypeName());
}

void TErr::Trap(const TFailurePlace& place)
{
    Raised = true;
    TrappedAt = place;
}

void RaiseError(ErrorPlace place, const std::string& description, const std::string& parameter1,
                const std::string& parameter2, int32_t systemErrorCode)
{
    Err.Raise(place, description, parameter1, parameter2, systemErrorCode);
    throw TRaisedErr{};
}

bool TrapErrors(ErrorPlace place, const std::function<void()>& work)
{
    // Only the flag is reset, so that an earlier failure is not trapped here; work that sets
    // Raised without throwing still counts as failed.
    Err.Raised = false;
    try {
        work();
    } catch (const TRaisedErr&) {
        // Set again, since code run while the exception passed through may have cleared it.
        Err.Raised = true;
    } catch (...) {
        Err.RaiseException();
    }
    if (Err.Raised)
        Err.Trap(place);
    return !Err.Raised;
}

std::string CurrentExceptionTypeName()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type)
        return {};
    int status = 0;
    // __cxa_demangle allocates its text with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type->name());
}

bool IsFailedErrorCode(uint32_t code)
{
    // Not enough memory (14) and request aborted (1235) come back from calls that did their work.
    return code != 0 && code != 14 && code != 1235;
}

bool IsFailedErrorCodeIgnoreExists(uint32_t code)
{
    return IsFailedErrorCode(code) && code != 183;
}

bool IsFindEndCode(int32_t code)
{
    // 2 is file not found and 18 is no more files: the search ran out, it did not break.
    return code == 0 || code == 2 || code == 18;
}

bool ComCallFailed(int32_t result)
{
    // 0x800704C7 wraps error 1223: the user cancelled.
    return result < 0 && static_cast<uint32_t>(result) != 0x800704C7u;
}
