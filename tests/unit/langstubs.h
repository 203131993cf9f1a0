// Small commands for driving the language commands in tests: integer
// stand-ins for operator commands (entered only where the real ones are not
// registered; they give the same results for integer operands), and helpers
// that set, count, compare and print.
#pragma once
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/format.h"
#include "incw/stdout.h"
#include "interp/cmdtable.h"
#include "interp/interp.h"
#include "interp/numread.h"

namespace langstubs {

inline int64_t num(const char* s) { return oxlinLeadingWide(s); }

inline int op_int(OxlinInterp* in, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(in, argc, argv);
    int64_t a = num(argv[1]), b = num(argv[2]), r = 0;
    std::string w = argv[0];
    if (w == "+") r = a + b;
    else if (w == "-") r = a - b;
    else if (w == "*") r = a * b;
    else if (w == "/") {
        if (b == 0) {
            oxlinReportError(in, "Integer division by zero (%s / %s)\r\n", argv[1], argv[2]);
            oxlinSetResult(in, "0", 0);
            return 1;
        }
        r = a / b;
    } else if (w == "<") r = a < b;
    else if (w == ">") r = a > b;
    else if (w == "<=") r = a <= b;
    else if (w == ">=") r = a >= b;
    else if (w == "==") r = a == b;
    else if (w == "!=") r = a != b;
    oxlinSetResult(in, formatstr("%I64i", r).c_str(), 0);
    return 0;
}

inline int op_not(OxlinInterp* in, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(in, argc, argv);
    oxlinSetResult(in, num(argv[1]) == 0 ? "1" : "0", 0);
    return 0;
}

// code N ?RESULT?: sets the result and returns code N.
inline int cmd_code(OxlinInterp* in, int argc, char** argv, void*) {
    oxlinSetResult(in, argc > 2 ? argv[2] : "", 0);
    return argc > 1 ? atoi(argv[1]) : 0;
}

// note WORD ...: prints "note" and the words on a line; the result is the first word.
inline int cmd_note(OxlinInterp* in, int argc, char** argv, void*) {
    std::string s = "note";
    for (int i = 1; i < argc; i++) s += std::string(" ") + argv[i];
    s += "\n";
    out_puts(s.c_str());
    oxlinSetResult(in, argc > 1 ? argv[1] : "", 0);
    return 0;
}

inline int cmd_set(OxlinInterp* in, int argc, char** argv, void*) {
    if (argc != 3) return oxlinWrongArgs(in, argc, argv);
    if (oxlinSetVar(in, argv[1], argv[2], -1) != 0) return 1;
    oxlinSetResult(in, argv[2], 0);
    return 0;
}

// inc NAME: adds one to the variable (0 when it is missing).
inline int cmd_inc(OxlinInterp* in, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(in, argc, argv);
    OxlinVar* v = oxlinGetVar(in, argv[1], -1);
    std::string n = formatstr("%I64i", (v ? num(v->val) : 0) + 1);
    oxlinSetVar(in, argv[1], n.c_str(), -1);
    oxlinSetResult(in, n.c_str(), 0);
    return 0;
}

// less A B, same A B: "1" or "0" by integer value.
inline int cmd_less(OxlinInterp* in, int, char** argv, void*) {
    oxlinSetResult(in, num(argv[1]) < num(argv[2]) ? "1" : "0", 0);
    return 0;
}
inline int cmd_same(OxlinInterp* in, int, char** argv, void*) {
    oxlinSetResult(in, num(argv[1]) == num(argv[2]) ? "1" : "0", 0);
    return 0;
}

// A procedure stand-in: runs the body of its descriptor in a new frame.
// Register it with the procedure mark and a descriptor from fake_proc.
inline int cmd_fakeproc(OxlinInterp* in, int, char**, void* proc) {
    OxlinCallFrame* f = (OxlinCallFrame*)calloc(1, sizeof(OxlinCallFrame));
    f->level = in->callframe->level + 1;
    f->caller = in->callframe;
    in->callframe = f;
    int code = oxlinEval(in, ((OxlinProc*)proc)->body);
    oxlinDropCallFrame(in);
    return code;
}

inline OxlinProc* fake_proc(const char* body) {
    OxlinProc* p = (OxlinProc*)calloc(1, sizeof(OxlinProc));
    p->body = strdup(body);
    return p;
}

inline void register_stubs(OxlinInterp* in) {
    for (const char* w : {"+", "-", "*", "/", "<", ">", "<=", ">=", "==", "!="})
        oxlinRegisterCommand(in, w, op_int, nullptr, 0);
    oxlinRegisterCommand(in, "!", op_not, nullptr, 0);
    oxlinRegisterCommand(in, "code", cmd_code, nullptr, 0);
    oxlinRegisterCommand(in, "note", cmd_note, nullptr, 0);
    oxlinRegisterCommand(in, "set", cmd_set, nullptr, 0);
    oxlinRegisterCommand(in, "inc", cmd_inc, nullptr, 0);
    oxlinRegisterCommand(in, "less", cmd_less, nullptr, 0);
    oxlinRegisterCommand(in, "same", cmd_same, nullptr, 0);
}

}  // namespace langstubs
