// elevate: the program started again with raised rights.
#include "commands/system/system.h"
#include "incw/winsys.h"
#include "interp/interp.h"

int oxlinCommandElevate(OxlinInterp* interp, int argc, char** argv, void*) {
    int accepted;
    if (argc > 1) {
        accepted = RunElevated(nullptr, argc, argv);
    } else if (_script_path[0]) {
        // The script being run is the one parameter of the new start.
        char* words[] = {argv[0], _script_path, nullptr};
        accepted = RunElevated(nullptr, 2, words);
    } else {
        accepted = RunElevated(nullptr, 0, nullptr);
    }
    oxlinSetResult(interp, accepted ? "1" : "0", 0);
    return OXLIN_OK;
}
