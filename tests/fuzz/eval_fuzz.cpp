// Fuzz target: whole scripts evaluated in the sandbox, as the program
// evaluates its own script once it is preprocessed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "interp/evaluator.h"
#include "interp/interp.h"
#include "tests/fuzz/harness.h"

namespace {

int run(void* p) {
    const std::string* script = (const std::string*)p;
    OxlinInterp interp;
    fuzz_open_interp(&interp);
    oxlinEval(&interp, script->c_str());
    fuzz_close_interp(&interp);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string script = fuzz_text(data, size);
    fuzz_run_input(run, &script);
    return 0;
}
