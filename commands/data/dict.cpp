// dict: dictionaries as variables and as texts. Choosing the subcommand,
// its word counts, and the guard around every subcommand; the helpers the
// subcommands share.

#include <cstring>

#include "commands/data/data.h"
#include "commands/data/dictcmd.h"
#include "incw/strings.h"
#include "interp/directrun.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/subcommands.h"

namespace {

// size: an exception also says so in a message of its own and empties the
// result.
int size_guarded(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded(
        oxlinGuardNote(argv[0], argv[1]), [&] { return dict_size(interp, argc, argv); },
        [&] {
            oxlinReportError(interp, "%s %s: Unexpected error\r\n", argv[0], argv[1]);
            oxlinSetResult(interp, "", 0);
        });
}

// The rows most scripts use come first: the names are distinct, so the order
// chooses nothing. The rows marked OXLIN_WORDS_READ only read their words and
// change no variable; get takes a dictionary variable's word before its text
// is made (interp/wordloan.h) and reads it from the table when it can, as
// for does its pairs (it makes the words its own before a body runs).
const OxlinSubcommand k_dict_subcommands[] = {
    {"get", oxlinSubProc<dict_get>, 3, 0, false, OXLIN_WORDS_TABLE},
    {"set", oxlinSubProc<dict_set>, 5, 0, false},
    {"exists", oxlinSubProc<dict_exists>, 3, 0, false, OXLIN_WORDS_READ},
    {"create", oxlinSubProc<dict_create>, 2, 0, false},
    {"unset", oxlinSubProc<dict_unset>, 3, 0, false},
    {"size", size_guarded, 3, 3, false, OXLIN_WORDS_READ},
    {"walk", oxlinSubProc<dict_walk>, 3, 0, false},
    {"debug", oxlinSubProc<dict_debug>, 3, 0, false},
    {"info", oxlinSubProc<dict_info>, 3, 0, false},
    {"clear", oxlinSubProc<dict_clear>, 3, 0, false},
    {"lappend", oxlinSubProc<dict_lappend>, 4, 0, false},
    {"append", oxlinSubProc<dict_append>, 4, 0, false},
    {"with", oxlinSubProc<dict_with>, 4, 0, false},
    {"filter", oxlinSubProc<dict_get>, 3, 0, false, OXLIN_WORDS_TABLE},
    {"item", oxlinSubProc<dict_item>, 4, 0, false, OXLIN_WORDS_READ},
    {"keys", oxlinSubProc<dict_keys>, 3, 0, false, OXLIN_WORDS_READ},
    {"values", oxlinSubProc<dict_values>, 3, 0, false, OXLIN_WORDS_READ},
    {"merge", oxlinSubProc<dict_merge>, 3, 0, false},
    {"remove", oxlinSubProc<dict_remove>, 3, 0, false},
    {"replace", oxlinSubProc<dict_replace>, 3, 0, false},
    {"for", oxlinSubProc<dict_for>, 5, 5, false, OXLIN_WORDS_TABLE},
    {"map", oxlinSubProc<dict_map>, 5, 0, false},
};

int unknown_dict_option(OxlinInterp* interp, int, char** argv, void*) {
    oxlinReportError(interp, "%s: Unknown option '%s'\r\n", argv[0], argv[1]);
    return OXLIN_ERROR;
}

// Words matched without regard to case; a wrong count is the wrong-args message.
// An exception from a subcommand is reported under the command word with the
// subcommand as its note; its temporary tables are gone with the stack that
// held them.
const OxlinEnsemble k_dict = {OXLIN_SUBCOMMANDS(k_dict_subcommands), OXLIN_SUB_ANYCASE, unknown_dict_option, nullptr, nullptr};

// The word is name, byte for byte.
inline bool is_word(const char* word, const char* name) {
    while (*name && *word == *name) word++, name++;
    return *word == *name;
}

// The row of the first three (get, set, exists) for its name in lower case,
// which the lookup would find too; NULL for any other word.
const OxlinSubcommand* common_row(const char* word) {
    switch (word[0]) {
    case 'g':
        return is_word(word, "get") ? &k_dict_subcommands[0] : nullptr;
    case 's':
        return is_word(word, "set") ? &k_dict_subcommands[1] : nullptr;
    case 'e':
        return is_word(word, "exists") ? &k_dict_subcommands[2] : nullptr;
    default:
        return nullptr;
    }
}

}  // namespace

std::vector<std::string> dict_elements(const char* text) {
    char** items = nullptr;
    int n = oxlinSplitList(text ? text : "", &items, 0, 0);
    std::vector<std::string> out;
    // Not the guard: the items are freed and the exception goes on to the
    // subcommand's guard.
    try {
        out.reserve(n > 0 ? (size_t)n : 0);
        for (int i = 0; i < n; i++) out.emplace_back(items[i] ? items[i] : "");
    } catch (...) {
        strarrayfree(&items, n);
        throw;
    }
    strarrayfree(&items, n);
    return out;
}

OxlinVar* dict_table_var(OxlinInterp* interp, const char* name) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    return v && v->type == OXLIN_VAR_DICT && v->table ? v : nullptr;
}

int dict_result(OxlinInterp* interp, const std::string& text, int32_t kind) {
    oxlinSetResult(interp, text.c_str(), (int)text.size());
    interp->result_kind = kind;
    return OXLIN_OK;
}

int dict_set_plain(OxlinInterp* interp, const char* name, const char* value) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (v && (v->type != OXLIN_VAR_AUTO || v->is_constant)) return 1;
    return oxlinSetVar(interp, name, value, -1) != 0 ? 1 : 0;
}

// Marked OXLIN_WORDS_TABLE: it reads words 0 and 1 only, and its rows take
// the other words as they are marked.
int oxlinCommandDict(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4109);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    interp->result_kind = 0;
    const OxlinSubcommand* row = common_row(argv[1]);
    if (row && oxlinSubcommandCounted(row, argc))
        return oxlinGuarded(oxlinGuardNote(argv[0], argv[1]),
                            [&] { return oxlinRunRow(interp, row, argc, argv, nullptr); });
    return oxlinGuarded(oxlinGuardNote(argv[0], argv[1]),
                        [&] { return oxlinRunSubcommand(interp, &k_dict, argc, argv, nullptr); });
}

// exists, get and set on a dictionary variable may run without the handler
// (interp/directrun.h).
static const bool dict_is_builtin = (oxlinMarkBuiltin(oxlinCommandDict, OXLIN_BUILTIN_DICT), true);
