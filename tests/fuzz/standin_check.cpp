// Shows that the process service of the fuzz targets starts nothing: with
// autoexec on, as a way around the allow-list would leave it, the word that
// names no command reaches exec's handler, and the stand-in ends the run
// with its report before anything starts. The argument is the file the
// command would create.
#include <cstdio>
#include <string>

#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "tests/fuzz/harness.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string script = std::string("touch ") + argv[1];
    OxlinInterp interp;
    fuzz_open_interp(&interp);
    _opt_autoexec = 1;
    oxlinEval(&interp, script.c_str());
    fuzz_close_interp(&interp);
    fputs("fuzz: the command ran\n", stderr);
    return 1;
}
