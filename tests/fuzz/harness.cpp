// The sandbox of the fuzz targets (harness.h).
#include "tests/fuzz/harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "commands/data/data.h"
#include "commands/register.h"
#include "commands/system/system.h"
#include "incw/console.h"
#include "incw/random.h"
#include "incw/stack.h"
#include "incw/stdout.h"
#include "interp/eval/budget.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/text/preprocess.h"
#include "platform/thread.h"

namespace {

// Empty until the sandbox is made. fuzz_scratch treats empty as not yet opened, and at_exit skips
// the removal in that case.
std::string g_scratch;        // the scratch folder, absolute
// True only between fuzz_input_begin and fuzz_input_end. at_exit reads it to tell an exit caused
// by the input from the process ending normally.
bool g_in_input = false;      // an input is being run
// 1 << 30 bytes, that is 1 GiB, the stack size handed to run_with_stack for each input.
const size_t k_stack = (size_t)1 << 30;

// A fatal exit reached from an input is a finding: it ends the run loudly
// instead of passing for a normal end.
void at_exit() {
    // Registered with atexit, so every call to exit during an input reaches here. abort does not
    // run atexit handlers, and the fuzzer records the crash together with the input.
    if (g_in_input) {
        fputs("fuzz: a fatal exit was reached from the input\n", stderr);
        fflush(stderr);
        abort();
    }
    // The error_code overload keeps a failed removal from throwing during exit.
    std::error_code ec;
    if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, ec);
}

void open_sandbox() {
    const char* base = getenv("TMPDIR");
    // TMPDIR is used only when it is set and non-empty, otherwise /tmp. mkdtemp replaces the six X
    // characters.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kesmoor-fuzz-XXXXXX";
    // mkdtemp rewrites its argument, so the pattern is copied into a writable, NUL-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        perror("fuzz: no scratch folder");
        abort();
    }
    g_scratch = name.data();
    // Registered only once, because open_sandbox runs only while g_scratch is empty, and g_scratch
    // is set just above.
    atexit(at_exit);
    // Whatever the scripts print goes nowhere; reports go to standard error.
    fflush(stdout);
    // If /dev/null cannot be opened, standard output is left as it was.
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, 1);
        close(null);
    }
    OpenConsole(0);
}

// The switches as a fresh program has them, autoexec off.
void reset_switches() {
    _opt_autoexec = 0;
    _opt_echo = 0;
    _opt_verbose = 1;
    _opt_escape = 1;
    _opt_expression_off = 1;
    _opt_preprocessor = 1;
    _opt_stacktrace = 0;
    _opt_breakpoint = 0;
    _opt_autoexec_slot = 0;
    _opt_echo_slot = 0;
    _opt_escape_slot = 1;
    _opt_expression_off_slot = 1;
    _opt_preprocessor_slot = 1;
    _opt_stacktrace_slot = 0;
    _opt_breakpoint_slot = 0;
    _config_path[0] = 0;
    _script_path[0] = 0;
    _debug_mode = 0;
    _single_step = 0;
    _suppress_next_error = 0;
    _trace_to_file = 0;
    _ndebug = 0;
    _eval_depth = 0;
    _expand_line = 0;
    _encrypted_script = 0;
}

// The allow-listed rows of the table of built-in words.
const std::vector<OxlinCommandRow>& allowed_rows() {
    // Built on the first call and kept for the life of the process. Rows without a handler are
    // skipped, and a word listed twice in the allow-list would add its row twice.
    static std::vector<OxlinCommandRow> rows;
    if (rows.empty()) {
        for (int i = 0; i < _core_command_count; i++) {
            if (!_core_commands[i].handler) continue;
            for (const char* const* w = fuzz_allowed_words; *w; w++)
                if (strcmp(*w, _core_commands[i].name) == 0) rows.push_back(_core_commands[i]);
        }
    }
    return rows;
}

}  // namespace

const std::string& fuzz_scratch() {
    if (g_scratch.empty()) open_sandbox();
    return g_scratch;
}

void fuzz_input_begin() {
    const std::string& scratch = fuzz_scratch();
    std::error_code ec;
    // Leftovers of the previous input are removed, with errors ignored, so each input starts from
    // an empty folder plus tmp.
    for (const auto& entry : std::filesystem::directory_iterator(scratch, ec))
        std::filesystem::remove_all(entry.path(), ec);
    std::string tmp = scratch + "/tmp";
    std::filesystem::create_directory(tmp, ec);
    // A failed chdir aborts rather than running the input in a different directory.
    if (chdir(scratch.c_str()) != 0) abort();
    setenv("temp", tmp.c_str(), 1);
    setenv("TEMP", tmp.c_str(), 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    // Both generators get fixed seeds, so a saved input replays with the same random values.
    mtseed(5489);
    seedrand(1);
    reset_switches();
    // Set before the input runs, so interpreters the core creates during the input register only
    // the allowed words.
    _mpp_register_words = fuzz_register_allowed;
    oxlinCallTraceInit();
    while (_call_trace->count() > 0) free(_call_trace->popstr());
    _eval_budget.on = true;
    _eval_budget.left = FUZZ_BUDGET;
    // Set last, so only exits from the input itself count as findings.
    g_in_input = true;
}

void fuzz_input_end() {
    // Flushed while g_in_input is still true, so an exit during the flush still counts against the
    // input.
    out_flush();
    g_in_input = false;
    _eval_budget.on = false;
}

int fuzz_run_on_stack(int (*fn)(void*), void* arg) { return run_with_stack(k_stack, fn, arg); }

void fuzz_run_input(int (*fn)(void*), void* arg) {
    fuzz_input_begin();
    fuzz_run_on_stack(fn, arg);
    fuzz_input_end();
}

int fuzz_register_allowed(OxlinInterp* interp, int leave_out_exit) {
    const std::vector<OxlinCommandRow>& rows = allowed_rows();
    // Registers every allowed row except exit first. exit is then registered on its own unless
    // leave_out_exit is set, and a return of 1 from that call marks the whole registration as
    // failed.
    int failed = oxlinRegisterTable(interp, rows.data(), (int)rows.size(), "exit");
    for (const OxlinCommandRow& row : rows)
        if (!leave_out_exit && strcmp(row.name, "exit") == 0 &&
            oxlinRegisterTable(interp, &row, 1, nullptr) == 1)
            failed = 1;
    // The hooks are installed after the words. register_words points back here, so nested
    // interpreters get the same restricted table.
    interp->hooks.exec = oxlinCommandExec;
    interp->hooks.unset = oxlinCommandUnset;
    interp->hooks.register_words = fuzz_register_allowed;
    return failed;
}

void fuzz_open_interp(OxlinInterp* interp) {
    // Zeroed before oxlinInitInterp, so every field starts from a known value.
    memset(interp, 0, sizeof *interp);
    oxlinInitInterp(interp);
    fuzz_register_allowed(interp, 0);
}

void fuzz_close_interp(OxlinInterp* interp) { oxlinFreeInterp(interp); }

// An empty input returns at once. Otherwise the text stops at the first zero byte; for example,
// the bytes a, b, 0, c, d give "ab".
std::string fuzz_text(const uint8_t* data, size_t size) {
    if (size == 0) return std::string();
    const void* zero = memchr(data, 0, size);
    size_t n = zero ? (size_t)((const uint8_t*)zero - data) : size;
    return std::string((const char*)data, n);
}
