// The one exception guard of the command handlers: keeps exceptions (only
// running out of memory raises one) inside a handler; they are reported under
// the name given and answer code 1.
#pragma once
#include <exception>

#include "interp/interp.h"

template <typename Fn>
int oxlinGuarded(const char* name, Fn fn) {
    try {
        return fn();
    } catch (const std::exception& e) {
        oxlinReportException(name, e.what());
    } catch (...) {
        oxlinReportException(name, nullptr);
    }
    return OXLIN_ERROR;
}
