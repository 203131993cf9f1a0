// The array command: choosing the subcommand, and the small subcommands
// (create, exists, size, trim, statistics, item, find).
#include <strings.h>

#include <cstring>
#include <string>

#include "commands/data/arraycmd.h"
#include "commands/data/data.h"
#include "incw/format.h"
#include "incw/hashtable.h"
#include "incw/numbers.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/subcommands.h"
#include "interp/varaccess.h"

// Both conditions must hold: complaining is on, and the global verbose or debug flag is set.
bool array_verbose(const ArrayOptions& opt) { return opt.complain && (_opt_verbose || _debug_mode); }

OxlinVar* array_var(OxlinInterp* interp, const char* name) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    // A variable with no table counts as no array.
    return v && v->table ? v : nullptr;
}

// An empty text adds nothing here, whereas add_element in the conversions writes "{}". A null text
// is skipped.
void array_append_item(std::string& out, const char* text) {
    if (!text) return;
    if (strpbrk(text, " \t")) out.append("{").append(text).append("}");
    else out += text;
}

static int array_create(OxlinInterp* interp, int argc, char** argv) {
    // "array create a 10" becomes the words "dim a 10" and is handed to dim. The size defaults to
    // 1, and a parsed size below 1 is refused.
    int32_t size = argc > 3 ? strtoint32(argv[3]) : 1;
    if (size < 1) {
        oxlinReportError(interp, "%s create: size <=0 (try: array set)\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    std::string w0("dim"), w1(argv[2]), w2(formatstr("%li", size));
    // The strings own the buffers and outlive the call. The nullptr ends the word list after the 3
    // counted words.
    char* words[] = {&w0[0], &w1[0], &w2[0], nullptr};
    return oxlinCommandDim(interp, 3, words, nullptr);
}

static int array_exists(OxlinInterp* interp, char** argv) {
    const char* word = argv[2];
    std::string name(word), key;
    const char* open = strchr(word, '(');
    // A word such as "a(k)" is split into a name and a key. A word that begins with "(" is taken
    // whole as a name.
    bool keyed = open && open != word;
    if (keyed && !oxlinSplitElementName(word, name, key)) {
        oxlinReportError(interp, "%s %s: Syntax error '%s'\r\n", argv[0], argv[1], word);
        oxlinSetResult(interp, "0", 0);
        return OXLIN_ERROR;
    }
    OxlinVar* v = array_var(interp, name.c_str());
    bool answer;
    if (!v) answer = false;
    else if (!keyed) answer = true;
    else if (v->ignore_case) answer = v->table->findlinear(key.c_str(), nullptr, 1) != 0;
    else answer = v->table->get(key.c_str(), nullptr) != 0;
    oxlinSetResult(interp, answer ? "1" : "0", 0);
    return OXLIN_OK;
}

static int array_size(OxlinInterp* interp, char** argv) {
    OxlinVar* v = array_var(interp, argv[2]);
    // A missing array leaves the result untouched and still returns OXLIN_OK.
    if (v) oxlinSetResult(interp, formatstr("%li", v->table->count()).c_str(), 0);
    return OXLIN_OK;
}

// 1 left, 2 right, 0 both ends.
static int trim_mode(const char* word) {
    if (strcasecmp(word, "-left") == 0) return 1;
    if (strcasecmp(word, "-right") == 0) return 2;
    return 0;
}

static int array_trim(OxlinInterp* interp, int argc, char** argv) {
    OxlinVar* v = array_var(interp, argv[2]);
    if (!v) {
        oxlinReportError(interp, "%s %s: Invalid array\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    const char* chars = nullptr;
    int mode = 0;
    // "array trim a -left" gives mode 1 with no characters, and "array trim a xy" gives characters
    // "xy" with mode 0. With five words, "array trim a xy -right" gives characters "xy" and mode
    // 2. Beyond five words only the last word's mode counts.
    if (argc == 4) {
        mode = trim_mode(argv[3]);
        if (mode == 0) chars = argv[3];
    } else if (argc == 5) {
        chars = argv[3];
        mode = trim_mode(argv[4]);
    } else if (argc > 5) {
        mode = trim_mode(argv[argc - 1]);
    }
    v->table->trimvalues(chars, mode);
    return OXLIN_OK;
}

static int array_statistics(OxlinInterp* interp, char** argv, const ArrayOptions& opt) {
    OxlinVar* v = array_var(interp, argv[2]);
    if (!v) {
        // Without verbose or debug the failure is silent.
        if (array_verbose(opt)) oxlinReportError(interp, "%s %s: No such array '%s'\r\n", argv[0], argv[1], argv[2]);
        return OXLIN_ERROR;
    }
    v->table->statistics();
    return OXLIN_OK;
}

static int array_item(OxlinInterp* interp, int argc, char** argv, const ArrayOptions& opt) {
    bool nocase = false;
    const char* fallback = nullptr;
    // argv[3] is the key. Any later word that is not a flag becomes the fallback, and the last one
    // wins: "array item a k def" falls back to "def".
    for (int i = 2; i < argc; i++) {
        if (strcasecmp(argv[i], "-nocase") == 0) nocase = true;
        else if (strcasecmp(argv[i], "-nocomplain") == 0) continue;
        else if (i > 3) fallback = argv[i];
    }
    oxlinSetResult(interp, "", 0);
    OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    // A missing array with -nocomplain answers with the fallback and OXLIN_OK. With complaining on
    // it is an error, and the message appears only in verbose or debug mode.
    if (!v) {
        if (opt.complain) {
            if (array_verbose(opt))
                oxlinReportError(interp, "%s %s: Array '%s' not found (Use -nocomplain)\r\n", argv[0], argv[1],
                                 argv[2]);
            return OXLIN_ERROR;
        }
        oxlinSetResult(interp, fallback ? fallback : "", 0);
        return OXLIN_OK;
    }
    // A variable with no table is an error even when -nocomplain was given.
    if (!v->table) {
        oxlinReportError(interp, "array item: Empty variable\r\n");
        return OXLIN_ERROR;
    }
    char* value = nullptr;
    if (v->table->findlinear(argv[3], &value, nocase ? 1 : 0)) oxlinSetResult(interp, value ? value : "", 0);
    else oxlinSetResult(interp, fallback ? fallback : "", 0);
    return OXLIN_OK;
}

static int array_find(OxlinInterp* interp, int argc, char** argv) {
    int16_t nocase = 0;
    int32_t length = 0;
    int32_t nth = 0;
    // argv[3] is the value searched for, and options start at argv[4]. A -length of 0 or less
    // becomes 0.
    for (int i = 4; i < argc; i++) {
        if (strcmp(argv[i], "-nocase") == 0) {
            nocase = 1;
        } else if (strcmp(argv[i], "-length") == 0 && i + 1 < argc) {
            length = strtoint32(argv[++i]);
            if (length < 1) length = 0;
        }
    }
    // A fourth word that does not begin with '-' is the occurrence number, with negatives clamped
    // to 0. For example, "array find a x 2 -nocase" asks for occurrence 2.
    if (argc > 4 && argv[4][0] != '-') {
        nth = strtoint32(argv[4]);
        if (nth < 0) nth = 0;
    }
    OxlinVar* v = array_var(interp, argv[2]);
    if (!v) {
        oxlinReportError(interp, "%s %s: Array '%s' not found\r\n", argv[0], argv[1], argv[2]);
        return OXLIN_ERROR;
    }
    // The result is the key that was found, or "" when none was.
    char* key = v->table->findvalue(argv[3], nocase, length, nth);
    oxlinSetResult(interp, key ? key : "", 0);
    return OXLIN_OK;
}

// The subcommands; each handler's data is the options the words carry.
typedef OxlinInterp I;

// The pointer is the ArrayOptions that dispatch passes. It is valid only for the length of that
// call.
static const ArrayOptions& options(void* data) { return *(const ArrayOptions*)data; }

// "exists" must stay at index 1, because dispatch runs k_array_subcommands[1] directly.
static const OxlinSubcommand k_array_subcommands[] = {
    {"create", oxlinSubProc<array_create>, 0, 0, false},
    {"exists", [](I* i, int, char** argv, void*) { return array_exists(i, argv); }, 0, 0, false},
    {"is_set", [](I* i, int, char** argv, void*) { return array_exists(i, argv); }, 0, 0, false},
    {"get", [](I* i, int argc, char** argv, void* d) { return array_get_names(i, argc, argv, options(d), false); }, 0,
     0, false},
    {"names", [](I* i, int argc, char** argv, void* d) { return array_get_names(i, argc, argv, options(d), true); },
     0, 0, false},
    {"size", [](I* i, int, char** argv, void*) { return array_size(i, argv); }, 0, 0, false},
    {"trim", oxlinSubProc<array_trim>, 0, 0, false},
    {"sort", [](I* i, int argc, char** argv, void* d) { return array_sort_list(i, argc, argv, options(d), true); }, 0,
     0, false},
    {"list", [](I* i, int argc, char** argv, void* d) { return array_sort_list(i, argc, argv, options(d), false); },
     0, 0, false},
    {"foreach", [](I* i, int argc, char** argv, void*) { return oxlinArrayForeach(i, argc, argv); }, 0, 0, true},
    {"statistics", [](I* i, int, char** argv, void* d) { return array_statistics(i, argv, options(d)); }, 0, 0, false},
    {"unset", [](I* i, int argc, char** argv, void* d) { return array_unset(i, argc, argv, options(d)); }, 0, 0,
     false},
    {"walk", oxlinSubProc<array_walk>, 0, 0, false},
    {"item", [](I* i, int argc, char** argv, void* d) { return array_item(i, argc, argv, options(d)); }, 4, 0, false},
    {"find", oxlinSubProc<array_find>, 4, 0, false},
    {"set", oxlinCommandArraySet, 4, 0, true},
    {"setint", oxlinSubProc<array_setint>, 4, 0, false},
    {"append", oxlinSubProc<array_append>, 4, 0, false},
    {"blank", oxlinSubProc<array_blank>, 4, 0, false},
};

static int not_implemented(OxlinInterp* interp, int, char** argv, void*) {
    // argv[1] is the subcommand word that was given.
    oxlinReportError(interp, "array %s: Not implemented\r\n", argv[1]);
    return OXLIN_ERROR;
}

// Words matched without regard to case; a wrong count is the wrong-args message.
static const OxlinEnsemble k_array = {OXLIN_SUBCOMMANDS(k_array_subcommands), OXLIN_SUB_ANYCASE, not_implemented, nullptr,
                                      nullptr};

// Any word that begins with "exist" is exists.
static int dispatch(OxlinInterp* interp, int argc, char** argv, const ArrayOptions& opt) {
    void* data = (void*)&opt;
    // A word such as "EXISTS" or "existing" runs the exists row without the table search.
    if (strncasecmp(argv[1], "exist", 5) == 0) return oxlinRunRow(interp, &k_array_subcommands[1], argc, argv, data);
    return oxlinRunSubcommand(interp, &k_array, argc, argv, data);
}

int oxlinCommandArray(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4110);
    // At least the command, a subcommand and a name are required.
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    ArrayOptions opt{true, false, false};
    // Options are recognized at any position, the subcommand and name included. They are left in
    // argv, so handlers also see them as plain words; array_item skips -nocomplain for this
    // reason.
    for (int i = 1; i < argc; i++) {
        if (strcasecmp(argv[i], "-nocomplain") == 0) opt.complain = false;
        else if (strcasecmp(argv[i], "-pair") == 0) opt.pair = true;
        else if (strcasecmp(argv[i], "-nocase") == 0) opt.nocase = true;
    }
    return oxlinGuarded("oxlinCommandArray", [&] { return dispatch(interp, argc, argv, opt); });
}
