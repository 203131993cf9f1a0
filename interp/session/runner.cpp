// The program's run of one script text, on a stack large enough for the
// interpreter's own depth limits.
#include "interp/runner.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/console.h"
#include "incw/random.h"
#include "incw/stdout.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/text/preprocess.h"
#include "interp/procs/startup.h"
#include "platform/startup.h"
#include "platform/thread.h"

namespace {

struct MainRun {
    const char* script;                 // the script text (the caller's)
    int argc;                           // the program's argument count
    char** argv;                        // and its arguments
    OxlinRegisterWords register_words;  // enters the built-in words
    bool echo;                          // print the processed text instead of evaluating it
    int code;                           // result code of the evaluation, -1 when none ran
};

int run(void* p) {
    MainRun* job = (MainRun*)p;
    OxlinInterp interp;
    memset(&interp, 0, sizeof interp);
    oxlinCallTraceInit();
    oxlinInitInterp(&interp);
    job->register_words(&interp, 0);
    // The argument list begins with the program's fixed name, which the
    // start-up variables skip.
    std::vector<char*> args{(char*)"kesmoor.exe"};
    for (int i = 0; i < job->argc; i++) args.push_back(job->argv[i]);
    oxlinSetStartupVars(&interp, (int)args.size(), args.data());
    char* text = strdup(job->script ? job->script : "");
    int exit_code = 0;
    if (text && oxlinPrepareScript(&text, 1) > 0) {
        if (job->echo) {
            out_puts(text);
            out_putchar('\n');
        } else {
            job->code = oxlinEval(&interp, text);
        }
    } else {
        exit_code = 1;
    }
    free(text);
    out_flush();
    oxlinFreeInterp(&interp);
    return exit_code;
}

}  // namespace

void oxlinPrepareProcess() {
    platform_prepare_process();
    OpenConsole(0);
    seedrand(0);
    seedrand(mtrange(0, 32767));
}

int oxlinRunMain(const char* script, int argc, char** argv, OxlinRegisterWords register_words, bool echo,
                 int* code) {
    MainRun job{script, argc, argv, register_words, echo, -1};
    // Deep recursion in a script must meet the interpreter's own limits
    // before the stack runs out.
    int exit_code = run_with_stack((size_t)1 << 30, run, &job);
    if (code) *code = job.code;
    return exit_code;
}
