// Fuzz target: the expression engine, as the flow-control commands hand it
// their conditions, then the expression compiler: aop's rewrite evaluated as
// expr evaluates it, and DecomposeExpression's command form run as a script,
// in a sandboxed interpreter (operators run as commands).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "interp/compiler.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/interp.h"
#include "tests/fuzz/harness.h"

namespace {

int run(void* p) {
    const std::string* text = (const std::string*)p;
    OxlinInterp interp;
    fuzz_open_interp(&interp);
    char* value = nullptr;
    oxlinExpr(&interp, text->c_str(), &value);
    free(value);
    value = nullptr;
    char* rewritten = strdup(text->c_str());
    if (rewritten && aop(&rewritten) == 0) oxlinExpr(&interp, rewritten, &value);
    free(rewritten);
    free(value);
    char* form = nullptr;
    if (DecomposeExpression(text->c_str(), &form) == 0 && form) oxlinEval(&interp, form);
    free(form);
    fuzz_close_interp(&interp);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz_text(data, size);
    fuzz_run_input(run, &text);
    return 0;
}
