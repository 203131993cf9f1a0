// util: hands out the held program's text or the script path, or starts
// the test run of "tests.tcl".
#include <string>

#include "commands/lang/debugging.h"
#include "commands/lang/textutil.h"
#include "incw/console.h"
#include "incw/stdout.h"
#include "interp/interp.h"
#include "interp/loading.h"

static int run_tests(OxlinInterp* interp, const char* word) {
    out_printf("%s: About to run tests.tcl\r\n", word);
    WaitForKeyNl("Press a key...");
    std::string w0("run"), w1("tests.tcl");
    // The words are built in writable strings because the command takes char**.
    char* words[] = {&w0[0], &w1[0], nullptr};
    return oxlinCommandRun(interp, 2, words, nullptr);
}

int oxlinCommandUtil(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5307);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinSetResult(interp, "", 0);
    // The words are scanned from the first on, without regard to case, and the first known option
    // decides. The result was emptied first, so other words leave it empty.
    for (int i = 1; i < argc; i++) {
        if (text_eqi(argv[i], "-source")) {
            oxlinSetResult(interp, _loaded_program.text ? _loaded_program.text : "", 0);
            return OXLIN_OK;
        }
        if (text_eqi(argv[i], "-scriptname")) {
            oxlinSetResult(interp, _script_path, 0);
            return OXLIN_OK;
        }
        if (text_eqi(argv[i], "-test")) return run_tests(interp, argv[0]);
    }
    // The first word is named even when a later word was the unknown one, and the command still
    // succeeds.
    out_printf("%s: Unknown test command '%s'\r\n", argv[0], argv[1]);
    WaitForKeyNl("Press a key...");
    return OXLIN_OK;
}
