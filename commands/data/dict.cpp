// dict: dictionaries as variables and as texts. Choosing the subcommand,
// its word counts, and the guard around every subcommand; the helpers the
// subcommands share.
#include <strings.h>

#include <cstring>

#include "commands/data/data.h"
#include "commands/data/dictcmd.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/listtext.h"

namespace {

typedef int (*DictHandler)(OxlinInterp* interp, int argc, char** argv);

// One subcommand.
struct DictSubcommand {
    const char* name;     // the subcommand word, matched without regard to case
    int min_words;        // the fewest words, the command word included
    int max_words;        // the most words, or 0 for no limit
    DictHandler handler;  // what runs it
};

const DictSubcommand k_subcommands[] = {
    {"create", 2, 0, dict_create},   {"set", 5, 0, dict_set},         {"unset", 3, 0, dict_unset},
    {"exists", 3, 0, dict_exists},   {"size", 3, 3, dict_size},       {"walk", 3, 0, dict_walk},
    {"debug", 3, 0, dict_debug},     {"info", 3, 0, dict_info},       {"clear", 3, 0, dict_clear},
    {"lappend", 4, 0, dict_lappend}, {"append", 4, 0, dict_append},   {"with", 4, 0, dict_with},
    {"get", 3, 0, dict_get},         {"filter", 3, 0, dict_get},      {"item", 4, 0, dict_item},
    {"keys", 3, 0, dict_keys},       {"values", 3, 0, dict_keys},     {"merge", 3, 0, dict_merge},
    {"remove", 3, 0, dict_remove},   {"replace", 3, 0, dict_replace}, {"for", 5, 5, dict_for},
    {"map", 5, 0, dict_map},
};

const DictSubcommand* find_subcommand(const char* word) {
    for (const DictSubcommand& s : k_subcommands)
        if (strcasecmp(word, s.name) == 0) return &s;
    return nullptr;
}

// An exception from a subcommand: reported, and its temporary tables are
// gone with the stack that held them.
int caught(OxlinInterp* interp, char** argv) {
    oxlinReportException(argv[0], argv[1]);
    if (strcasecmp(argv[1], "size") == 0) {
        oxlinReportError(interp, "%s %s: Unexpected error\r\n", argv[0], argv[1]);
        oxlinSetResult(interp, "", 0);
    }
    return OXLIN_ERROR;
}

}  // namespace

std::vector<std::string> dict_elements(const char* text) {
    char** items = nullptr;
    int n = oxlinSplitList(text ? text : "", &items, 0, 0);
    std::vector<std::string> out;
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

int oxlinCommandDict(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4109);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    interp->result_kind = 0;
    const DictSubcommand* sub = find_subcommand(argv[1]);
    if (!sub) {
        oxlinReportError(interp, "%s: Unknown option '%s'\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    // create takes no pairs or at least one.
    bool counted = argc >= sub->min_words && (sub->max_words == 0 || argc <= sub->max_words);
    if (!counted || (sub->handler == dict_create && argc == 3)) return oxlinWrongArgs(interp, argc, argv);
    try {
        return sub->handler(interp, argc, argv);
    } catch (...) {
        return caught(interp, argv);
    }
}
