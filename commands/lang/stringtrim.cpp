// Trimming: the string subcommands trim, trimleft and trimright, and the
// commands trim, trimprefix and trimsuffix.
#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "incw/strings.h"
#include "interp/interp.h"

namespace {

// Both ends, in place; an empty set trims nothing.
void trim_both(char* text, const char* set) {
    rtrimset(text, set);
    ltrimset(text, set);
}

// Texts equal over n bytes, folding ASCII case when asked.
bool same_bytes(const char* a, const char* b, size_t n, bool fold) {
    if (!fold) return memcmp(a, b, n) == 0;
    for (size_t i = 0; i < n; i++)
        if (text_lower(a[i]) != text_lower(b[i])) return false;
    return true;
}

bool has_nocase(int argc, char** argv, int from) {
    for (int i = from; i < argc; i++)
        if (strcmp(argv[i], "-nocase") == 0) return true;
    return false;
}

}  // namespace

// The text of a trim subcommand ("-var" last), trimmed in place by `trim`
// with the set, as the result. The fourth word is the set whenever it is
// there, "-var" included.
static int trim_word(OxlinInterp* interp, int argc, char** argv, void (*trim)(char*, const char*),
                     const char* set) {
    SourceLineGuard line(51062);
    OxlinVar* var = nullptr;
    char* text = oxlinStringText(interp, argc, argv, 4, &var);
    trim(text, set);
    if (var) text_changed(var, 1);
    text_result(interp, text);
    return 0;
}

static void trim_left(char* text, const char* set) { ltrimset(text, set); }

static void trim_right(char* text, const char* set) { rtrimset(text, set); }

int oxlinStringTrim(OxlinInterp* interp, int argc, char** argv) {
    // An empty set trims blanks here.
    const char* set = argc >= 4 && *argv[3] ? argv[3] : " ";
    return trim_word(interp, argc, argv, trim_both, set);
}

int oxlinStringTrimleft(OxlinInterp* interp, int argc, char** argv) {
    return trim_word(interp, argc, argv, trim_left, argc >= 4 ? argv[3] : " ");
}

int oxlinStringTrimright(OxlinInterp* interp, int argc, char** argv) {
    return trim_word(interp, argc, argv, trim_right, argc >= 4 ? argv[3] : " ");
}

int oxlinCommandTrim(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51063);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    char* text = argv[1];
    OxlinVar* var = nullptr;
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "-var") != 0) continue;
        var = oxlinGetVar(interp, argv[1], -1);
        if (!var) {
            oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], argv[1]);
            return 1;
        }
        static char empty[1];
        text = var->val ? var->val : empty;
        break;
    }
    const char* set = (argc >= 3 && *argv[2]) ? argv[2] : "\t\n\r ";
    trim_both(text, set);
    // Only a plain value goes along the links; another kind's marker text stays its own.
    if (var) text_changed(var, var->type == OXLIN_VAR_AUTO);
    text_result(interp, text);
    return 0;
}

int oxlinCommandTrimprefix(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51064);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    OxlinVar* var = oxlinGetVar(interp, argv[1], -1);
    if (!var) {
        oxlinReportError(interp, "%s: %s not found\r\n", argv[0], argv[1]);
        return 1;
    }
    const char* prefix = argv[2];
    size_t plen = strlen(prefix);
    char* value = var->val;
    size_t vlen = value ? strlen(value) : 0;
    if (!value || plen > vlen || !same_bytes(value, prefix, plen, has_nocase(argc, argv, 3))) {
        text_result(interp, "0");
        return 0;
    }
    memmove(value, value + plen, vlen - plen + 1);
    text_changed(var, 1);
    oxlinSetIntResult(interp, (int32_t)plen);
    return 0;
}

int oxlinCommandTrimsuffix(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51065);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    OxlinVar* var = oxlinGetVar(interp, argv[1], -1);
    if (!var) {
        oxlinReportError(interp, "%s: %s not found\r\n", argv[0], argv[1]);
        return 1;
    }
    const char* suffix = argv[2];
    size_t slen = strlen(suffix);
    char* value = var->val;
    size_t vlen = value ? strlen(value) : 0;
    if (slen == 0) {
        oxlinSetIntResult(interp, (int32_t)vlen);
        return 0;
    }
    if (!value || slen > vlen ||
        !same_bytes(value + vlen - slen, suffix, slen, has_nocase(argc, argv, 3))) {
        text_result(interp, "0");
        return 0;
    }
    value[vlen - slen] = 0;
    text_changed(var, 1);
    oxlinSetIntResult(interp, (int32_t)(vlen - slen));
    return 0;
}
