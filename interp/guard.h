// The one exception guard of the command handlers: keeps exceptions (only
// running out of memory raises one) inside a handler; each is reported and
// answers code 1. A handler names how the report reads (an exception report
// under its name by default), and may add a clean-up that runs after it.
// Nothing but the try costs anything while no exception comes, so the guard
// may wrap the common handlers.
#pragma once
#include <cstdint>
#include <exception>

#include "interp/interp.h"

// How a guard's report reads.
enum OxlinGuardWording : uint8_t {
    OXLIN_GUARD_OWN_TEXT,       // the exception report under `name`, the exception's own text (if any) as its note
    OXLIN_GUARD_NOTE,           // the exception report under `name` with `note` as its note (none when NULL)
    OXLIN_GUARD_NEAR_LINE,      // the message "NAME: Exception near line N", N the source location
    OXLIN_GUARD_IN_EXPRESSION,  // the message "NAME: Exception in expression"
    OXLIN_GUARD_UNHANDLED,      // the exception report "NAME: Unhandled exception" with NAME as its note
};

// A guard's report: its wording and the words it carries.
struct OxlinGuardReport {
    OxlinGuardWording wording;  // how it reads
    const char* name;           // a routine's name or the command word
    const char* note;           // the note of OXLIN_GUARD_NOTE; NULL for none
    OxlinInterp* interp;        // where the two messages go (their error text and count); unused by the others
};

// The exception report under name, the exception's own text as its note: the
// report of the guard that takes only a name.
inline OxlinGuardReport oxlinGuardName(const char* name) { return {OXLIN_GUARD_OWN_TEXT, name, nullptr, nullptr}; }

// The exception report under name with a note of the handler's own (or none).
inline OxlinGuardReport oxlinGuardNote(const char* name, const char* note) {
    return {OXLIN_GUARD_NOTE, name, note, nullptr};
}

// One of the two messages (NEAR_LINE, IN_EXPRESSION) for the command word.
inline OxlinGuardReport oxlinGuardMessage(OxlinGuardWording wording, OxlinInterp* interp, const char* word) {
    return {wording, word, nullptr, interp};
}

// The report "WORD: Unhandled exception" of a command word.
inline OxlinGuardReport oxlinGuardUnhandled(const char* word) {
    return {OXLIN_GUARD_UNHANDLED, word, nullptr, nullptr};
}

// Gives the report; `what` is the exception's own text, NULL when it has none.
void oxlinReportGuarded(const OxlinGuardReport& report, const char* what);

// Runs fn; an exception is reported as `report` says, then `cleanup` runs and
// the answer is code 1.
template <typename Fn, typename Cleanup>
int oxlinGuarded(const OxlinGuardReport& report, Fn fn, Cleanup cleanup) {
    try {
        return fn();
    } catch (const std::exception& e) {
        oxlinReportGuarded(report, e.what());
    } catch (...) {
        oxlinReportGuarded(report, nullptr);
    }
    cleanup();
    return OXLIN_ERROR;
}

template <typename Fn>
int oxlinGuarded(const OxlinGuardReport& report, Fn fn) {
    return oxlinGuarded(report, fn, [] {});
}

// The common case: the exception report under `name` with the exception's
// own text; the report is made only when an exception comes.
template <typename Fn>
int oxlinGuarded(const char* name, Fn fn) {
    try {
        return fn();
    } catch (const std::exception& e) {
        oxlinReportGuarded(oxlinGuardName(name), e.what());
    } catch (...) {
        oxlinReportGuarded(oxlinGuardName(name), nullptr);
    }
    return OXLIN_ERROR;
}
