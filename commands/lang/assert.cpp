// assert: a value put into a temporary variable of the current frame and a
// check script run against it; the variable goes again on every way out.
#include <cstring>
#include <string>

#include "commands/lang/debugging.h"
#include "commands/lang/textutil.h"
#include "incw/console.h"
#include "incw/stdout.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/options.h"
#include "interp/subst.h"
#include "interp/varaccess.h"

namespace {

// What the words of one assert ask for.
struct AssertRequest {
    std::string name = "_";   // the temporary variable
    int32_t line = 0;         // the line number shown, 0 for none
    bool verbose = false;     // -v: a pass is reported too
    bool crlf = false;        // a line end on the console after the check
    bool trace = false;       // the value, the variable and the check are shown
    bool unescape = false;    // escapes in the value and the check are resolved
    int option_words = 0;     // words the options took
};

// Options from word 2 on. The word after -var or -line is their value, and
// is tested against the flags as well; either one as the last word is
// passed over.
AssertRequest read_options(int argc, char** argv) {
    AssertRequest r;
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "-var") == 0 || strcmp(argv[i], "-line") == 0) {
            if (i + 1 == argc) {
                r.option_words++;
                continue;
            }
            if (argv[i][1] == 'v') r.name = argv[++i];
            else r.line = oxlinLeadingInteger(argv[++i]);
            r.option_words += 2;
        }
        const char* w = argv[i];
        if (strcmp(w, "-v") == 0) r.verbose = true;
        else if (strcmp(w, "-crlf") == 0) r.crlf = true;
        else if (strcmp(w, "-trace") == 0) r.trace = true;
        else if (strcmp(w, "-unescape") == 0) r.unescape = true;
        else continue;
        r.option_words++;
    }
    return r;
}

std::string unescaped(const char* text) {
    std::string copy = text;
    UnescapeString(&copy[0]);
    copy.resize(strlen(copy.c_str()));
    return copy;
}

// Whatever the check did with it, the temporary variable does not outlive
// the command: what the unset command left of it is taken away here.
struct TemporaryVar {
    OxlinInterp* interp;
    const std::string& name;
    ~TemporaryVar() {
        if (OxlinVar* left = oxlinGetVar(interp, name.c_str(), -1)) oxlinRemoveVar(interp, left);
    }
};

// unset NAME -nocomplain through the unset command the registration put into
// the interpreter's hooks (without one, TemporaryVar alone takes the variable
// away); its result is put back.
int unset_temporary(OxlinInterp* interp, const std::string& name) {
    const std::string kept = interp->result ? std::string(interp->result, interp->result_len) : std::string();
    std::string w0("unset"), w1(name), w2("-nocomplain");
    char* words[] = {&w0[0], &w1[0], &w2[0], nullptr};
    int code = interp->hooks.unset ? interp->hooks.unset(interp, 3, words, nullptr) : OXLIN_OK;
    oxlinSetResult(interp, kept.c_str(), (int)kept.size());
    return code;
}

int run_eval(OxlinInterp* interp, const std::string& check) {
    std::string w0("eval"), w1(check);
    char* words[] = {&w0[0], &w1[0], nullptr};
    return oxlinCommandEval(interp, 2, words, nullptr);
}

void report_pass(const AssertRequest& r, const std::string& check) {
    SetTextAttr(10);
    out_puts("assert: ");
    if (r.line) ConsolePrintf("Line %li: ", r.line);
    ConsolePrintf("PASS '%s'\r\n", check.c_str());
    ResetColour();
}

void report_failure(const AssertRequest& r, char** argv, const std::string& check) {
    SetTextAttr(12);
    if (r.line)
        ConsolePrintf("%s: Line %li: Assertion failed: '%s' != '%s'\r\n", argv[0], r.line, argv[1], check.c_str());
    else
        ConsolePrintf("%s: Assertion failed: '%s' != '%s'\r\n", argv[0], argv[1], check.c_str());
    ResetColour();
}

int report_unevaluated(OxlinInterp* interp, int argc, char** argv, const AssertRequest& r) {
    std::string msg = "assert: Failed to evaluate '";
    if (argc > 2) msg += argv[2];
    msg += "'";
    if (r.line) msg += " at line " + std::to_string(r.line);
    msg += "\n";
    oxlinReportMessage(interp, msg.c_str());
    return OXLIN_ERROR;
}

int assert_command(OxlinInterp* interp, int argc, char** argv) {
    const AssertRequest r = read_options(argc, argv);
    const std::string value = r.unescape ? unescaped(argv[1]) : std::string(argv[1]);
    if (r.trace) {
        out_printf("assert trace: lvalue '%.40s'...\r\n", value.c_str());
        ConsolePrintf("assert trace: setting var '%.40s'... to lvalue\r\n", r.name.c_str());
    }
    if (const OxlinVar* v = oxlinGetVar(interp, r.name.c_str(), -1)) {
        const char* fmt = v->is_constant ? "%s: Local constant '%s' already exists\r\n"
                                         : "%s: Local variable '%s' already exists\r\n";
        oxlinReportError(interp, fmt, argv[0], r.name.c_str());
        return OXLIN_ERROR;
    }
    if (oxlinSetVar(interp, r.name.c_str(), value.c_str(), 0) != 0) {
        oxlinReportError(interp, "%s: Failed to set local variable '%s'\r\n", argv[0], r.name.c_str());
        return OXLIN_ERROR;
    }
    TemporaryVar temporary{interp, r.name};

    const bool default_check = argc - 1 - r.option_words <= 1;
    std::string check = default_check ? "!= $_ 0" : argv[2];
    if (r.unescape) check = unescaped(check.c_str());
    if (r.trace) ConsolePrintf("assert trace: rvalue '%.40s'...\r\n", check.c_str());

    const int code = run_eval(interp, check);
    if (r.crlf) ConsolePrintf("\r\n");
    if (unset_temporary(interp, r.name) != OXLIN_OK) {
        const char* fmt = code == OXLIN_OK ? "assert: Failed to unset temporary var '%s'\r\n"
                                           : "assert: Failed to unset temporary variable '%s'\r\n";
        oxlinReportError(interp, fmt, r.name.c_str());
        return OXLIN_ERROR;
    }
    if (code != OXLIN_OK) return report_unevaluated(interp, argc, argv, r);
    if (!interp->result || strcmp(interp->result, "1") != 0) {
        report_failure(r, argv, check);
        return OXLIN_ERROR;
    }
    if (r.verbose) report_pass(r, check);
    oxlinSetResult(interp, "1", 0);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandAssert(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5304);
    if (_ndebug) return OXLIN_OK;
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded("assert", [&] { return assert_command(interp, argc, argv); });
}
