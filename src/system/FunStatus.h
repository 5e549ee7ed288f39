#pragma once

#include "system/Error.h"

#include <cstdint>
#include <functional>
#include <source_location>
#include <string>

// The outcome of a routine that reports instead of throwing. Above fsWarning is failure.
enum TFunStatus : int8_t {
    fsPerfect = 0,
    fsWarning = 1,
    fsError = 2,
    fsBeginFunctionError = 3,
    fsPanic = 4,
    fsCatastrophe = 5,
};

// "Perfect" to "Catastrophe"; "Unknown function status" for any other value.
std::string FunStatusText(TFunStatus status);

// Where and why a routine that must not throw failed (the raise context), and
// where its failure was shown (the show context).
class TFunStatContext {
public:
    TFunStatContext() = default;
    // A copy takes the status and the raise context only, as Assign does.
    TFunStatContext(const TFunStatContext& other) { Assign(other); }
    TFunStatContext& operator=(const TFunStatContext&) = delete;

    TFunStatus Status = fsPerfect;
    TFailurePlace RaisedAt;
    std::string Description;
    std::string Parameter1;
    std::string Parameter2;
    int32_t SystemErrorCode = 0;
    TFailurePlace ShownAt;

    bool Failed() const { return Status > fsWarning; }

    // These leave the show context alone.
    void Reset(TFunStatus status);
    void Begin(const TFailurePlace& place);
    void Set(const TFailurePlace& place, TFunStatus status, const std::string& description,
             const std::string& parameter1 = {}, const std::string& parameter2 = {}, int32_t systemErrorCode = 0);
    void Assign(const TFunStatContext& other);

    void SetShowContext(const TFailurePlace& place);

    std::string GetStatusText() const { return FunStatusText(Status); }
};

// The outcome of the latest routine that reports through it.
extern TFunStatContext FunStatContext;
// Failures overwritten by a later one in the same context.
extern int32_t FunErrCount;

// Call inside a catch block: records the exception being handled as the
// context's failure at the place, as "Unhandled exception: " and its message,
// or "Unhandled generic exception." for anything that is no std::exception.
void RecordUnhandledException(TFunStatContext& context, const ErrorPlace& place);

// What the work of a status routine sees: its own local context and the means
// to fill it.
class TStatusRoutine {
public:
    explicit TStatusRoutine(const ErrorPlace& place) : Place(place) {}

    TFunStatContext Local;

    bool Failed() const { return Local.Failed(); }
    // A failure the routine found itself, at the line of the call. A failure
    // recorded before is replaced, and counted as lost.
    void Fail(const std::string& description, const std::string& parameter1 = {}, const std::string& parameter2 = {},
              int32_t systemErrorCode = 0, std::source_location where = std::source_location::current());
    // After calling another status routine: its failure becomes this one's.
    void TakeCalleeFailure();
    // The work returns right after: the shared context keeps saying that the
    // routine began and never finished.
    void LeaveUnfinished() { Unfinished = true; }
    bool LeftUnfinished() const { return Unfinished; }

    const ErrorPlace Place;

private:
    bool Unfinished = false;
};

// A routine that reports through FunStatContext and never throws: the shared
// context says the routine began; the work fills a local context, anything it
// throws is recorded there; after a failure the clean-up runs (it cannot hide
// the failure); the outcome is then copied into the shared context.
void RunStatusRoutine(const ErrorPlace& place, const std::function<void(TStatusRoutine& routine)>& work,
                      const std::function<void(TStatusRoutine& routine)>& cleanUpAfterFailure = {});
