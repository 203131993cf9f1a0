// setenv and getenv: the process environment, which started programs inherit.
#include <cstdlib>
#include <cstring>

#include "commands/system/system.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "platform/environment.h"

namespace {

// The name, "=" and the value together.
const size_t k_setting_limit = 256;

}  // namespace

int oxlinCommandSetenv(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    // A setting that does not fit is refused rather than stored cut short.
    bool set = strlen(argv[1]) + 1 + strlen(argv[2]) <= k_setting_limit &&
               environment_set(argv[1], argv[2]);
    oxlinSetResult(interp, set ? "1" : "0", 0);
    return OXLIN_OK;
}

int oxlinCommandGetenv(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* value = environment_get(argv[1]);
    if (!value) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    char* escaped = EscapeString(value);
    oxlinSetResult(interp, escaped ? escaped : "", 0);
    free(escaped);
    return OXLIN_OK;
}
