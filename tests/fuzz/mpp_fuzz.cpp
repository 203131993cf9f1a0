// Fuzz target: the macro preprocessor and the radix-literal rewrite, as the
// program runs them on its script, with the evaluate flag off or on (#if and
// #exec then run in the private interpreter, which holds only the
// allow-listed words); and the macro expansion on its own, with definitions
// taken from the input's lines of the form "=NAME VALUE". The first byte's
// low bit is the evaluate flag.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/variantlist.h"
#include "interp/interp.h"
#include "interp/text/preprocess.h"
#include "tests/fuzz/harness.h"

namespace {

struct Job {
    std::string text;  // the script text
    int evaluate;      // the preprocessor's evaluate flag
};

void expand_macros(const std::string& text) {
    VariantList definitions;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (text[at] == '=') {
            std::string line = text.substr(at + 1, end - at - 1);
            size_t blank = line.find(' ');
            std::string name = line.substr(0, blank);
            std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
            if (!name.empty()) definitions.setstr(name.c_str(), value.c_str());
        }
        at = end + 1;
    }
    char* holder = strdup(text.c_str());
    oxlinMppExpandMacros(&holder, &definitions);
    free(holder);
}

int run(void* p) {
    const Job* job = (const Job*)p;
    // The program preprocesses with its interpreter made, as here.
    OxlinInterp interp;
    fuzz_open_interp(&interp);
    char* script = strdup(job->text.c_str());
    if (script) {
        oxlinPreprocess(&script, job->evaluate);
        oxlinConvertRadixLiterals(&script);
    }
    free(script);
    expand_macros(job->text);
    fuzz_close_interp(&interp);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Job job{fuzz_text(data + 1, size - 1), data[0] & 1};
    fuzz_run_input(run, &job);
    return 0;
}
