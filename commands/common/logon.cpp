// The user the process runs as: username and is_elevated.
#include <cstring>

#include "commands/common/machine.h"
#include "incw/winsys.h"
#include "interp/interp.h"

namespace {

// The logon name answered: at most this long.
const size_t k_user_limit = 24;

}  // namespace

int oxlinCommandUsername(OxlinInterp* interp, int, char**, void*) {
    BSTR name = GetUserNameBstr();
    if (!name) return OXLIN_ERROR;
    oxlinSetResult(interp, name, (int)strnlen(name, k_user_limit));
    SysFreeString(name);
    return OXLIN_OK;
}

int oxlinCommandIsElevated(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 1) return oxlinWrongArgs(interp, argc, argv);
    return oxlinSetIntResult(interp, IsElevated() ? 1 : 0);
}
