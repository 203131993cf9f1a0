// Fuzz target: format, printf and scan with fuzzed formats and arguments, in
// a sandboxed interpreter. The first byte chooses the command (its low two
// bits: format, printf, scan) and, for scan, how many variable names follow
// (its next three bits); the input's lines are the words: the format and its
// arguments, or for scan the text, the format and further words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "interp/cmdtable.h"
#include "interp/interp.h"
#include "tests/fuzz/harness.h"

namespace {

struct Job {
    std::vector<std::string> words;  // the command's words, its name first
};

int run(void* p) {
    Job* job = (Job*)p;
    OxlinInterp interp;
    fuzz_open_interp(&interp);
    OxlinCmdCall call;
    if (oxlinLookupCommand(&interp, job->words[0].c_str(), &call)) oxlinCallWords(&interp, call, job->words);
    fuzz_close_interp(&interp);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const commands[] = {"format", "printf", "scan", "format"};
    Job job;
    job.words.push_back(commands[data[0] & 3]);
    std::string text = fuzz_text(data + 1, size - 1);
    size_t at = 0;
    while (at <= text.size() && job.words.size() < 40) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        job.words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if ((data[0] & 3) == 2)
        for (int i = 0; i < ((data[0] >> 2) & 7); i++) job.words.push_back("v" + std::to_string(i));
    fuzz_run_input(run, &job);
    return 0;
}
