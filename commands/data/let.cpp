// let: assignment to one or more variables or elements with =, :=, ++, --,
// += and -=.
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "commands/data/data.h"
#include "commands/data/edits.h"
#include "incw/format.h"
#include "interp/expr.h"
#include "interp/guard.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/varaccess.h"

namespace {

bool is_operator(const char* w) {
    static const char* const ops[] = {"=", ":=", "++", "--", "+=", "-="};
    for (const char* op : ops)
        if (strcmp(w, op) == 0) return true;
    return false;
}

// One let call.
struct LetRun {
    OxlinInterp* interp;
    const char* word;                // the command word
    const char* op;                  // the operator
    std::optional<std::string> value;  // V: what follows the operator, when there is a value
    int code = OXLIN_OK;             // the last expression's code
    std::string last;                // the last value assigned
};

// a(key) with the ")" two characters or more after the "(".
bool element_form(const char* w, std::string& array, std::string& key) {
    const char* open = strchr(w, '(');
    const char* close = open ? strchr(open, ')') : nullptr;
    if (!open || open == w || !close || close < open + 2) return false;
    array.assign(w, (size_t)(open - w));
    key.assign(open + 1, (size_t)(close - open - 1));
    return true;
}

// "$name" or "$a(key)": a copy of the value, never evaluated.
std::optional<std::string> copy_of(OxlinInterp* interp, const char* ref) {
    std::string array, key;
    if (element_form(ref, array, key)) {
        const char* text = nullptr;
        if (!oxlinGetArrayItem(interp, array.c_str(), key.c_str(), &text, 0) || !text || !*text) return {};
        return std::string(text);
    }
    if (strchr(ref, '(') || strchr(ref, ')')) return {};
    OxlinVar* v = oxlinGetVar(interp, ref, -1);
    if (!v || v->type != OXLIN_VAR_AUTO || !v->val || !*v->val) return {};
    return std::string(v->val);
}

void read_value(LetRun& run, int argc, char** argv, int first) {
    if (first >= argc) return;
    if (argv[first][0] == '$') {
        run.value = copy_of(run.interp, argv[first] + 1);
    } else if (strcmp(run.op, ":=") == 0) {
        char* joined = oxlinJoinWords(argv, argc, first);
        if (joined) run.value = std::string(joined);
        free(joined);
    } else {
        // The words run together (2 * 3 is 2*3) and are evaluated.
        std::string text;
        for (int i = first; i < argc; i++) text += argv[i];
        char* result = nullptr;
        run.code = oxlinExpr(run.interp, text.c_str(), &result);
        if (run.code == OXLIN_OK && result) run.value = std::string(result);
        free(result);
    }
}

// The new text of a target whose old text is old (nullptr when it has none);
// nothing when the target stays as it is.
std::optional<std::string> new_text(LetRun& run, const char* old) {
    if (run.op[1] == run.op[0]) {  // ++ and --
        int64_t n = old ? oxlinLeadingWide(old) : 0;
        n = run.op[0] == '+' ? (int64_t)((uint64_t)n + 1) : (int64_t)((uint64_t)n - 1);
        return formatstr("%I64i", n);
    }
    if (run.op[1] == '=' && run.op[0] != ':') {  // += and -=
        if (run.code != OXLIN_OK || !run.value) return {};
        double a = old ? oxlinLeadingNumber(old) : 0, b = oxlinLeadingNumber(run.value->c_str());
        return formatstr("%f", run.op[0] == '+' ? a + b : a - b);
    }
    // = and :=: a failed expression leaves the target as it was.
    if (run.code != OXLIN_OK) return {};
    return run.value ? *run.value : std::string();
}

int assign_element(LetRun& run, const std::string& array, const std::string& key) {
    const char* old = nullptr;
    bool found = oxlinGetArrayItem(run.interp, array.c_str(), key.c_str(), &old, 0) != 0;
    bool counting = run.op[1] == run.op[0];
    if (counting && !found) return OXLIN_OK;  // a missing element is left alone
    std::optional<std::string> text = new_text(run, found ? old : nullptr);
    if (!text) return OXLIN_OK;
    if (oxlinSetArrayItem(run.interp, array.c_str(), key.c_str(), text->c_str(), 0, 0, 0) != 0) return OXLIN_ERROR;
    run.last = *text;
    return OXLIN_OK;
}

int assign_plain(LetRun& run, const char* name) {
    OxlinVar* v = oxlinGetVar(run.interp, name, -1);
    if (v && !oxlinEditable(run.interp, run.word, name, v)) return OXLIN_ERROR;
    std::optional<std::string> text = new_text(run, v ? v->val : nullptr);
    if (!text) return OXLIN_OK;
    if (oxlinSetVar(run.interp, name, text->c_str(), -1) != 0) return OXLIN_ERROR;
    run.last = *text;
    return OXLIN_OK;
}

int let_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4157);
    int op = 2;
    while (op < argc && !is_operator(argv[op])) op++;
    if (op >= argc) return oxlinWrongArgs(interp, argc, argv);
    LetRun run{interp, argv[0], argv[op], {}, OXLIN_OK, {}};
    read_value(run, argc, argv, op + 1);
    oxlinSetResult(interp, "", 0);
    for (int i = 1; i < op; i++) {
        std::string array, key;
        int code = element_form(argv[i], array, key) ? assign_element(run, array, key) : assign_plain(run, argv[i]);
        if (code != OXLIN_OK) return code;
    }
    oxlinSetResult(interp, run.last.c_str(), (int)run.last.size());
    return run.code;
}

}  // namespace

int oxlinCommandLet(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandLet", [&] { return let_command(interp, argc, argv); });
}
