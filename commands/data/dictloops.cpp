// dict for and dict map: a body run once for each pair of a dictionary
// text, with the key and value in two variables. The body may change or
// unset any variable, so nothing found before it runs is used after it.
#include <memory>
#include <string>
#include <vector>

#include "commands/data/dictcmd.h"
#include "incw/hashtable.h"
#include "interp/dicttext.h"
#include "interp/evaluator.h"
#include "interp/interp.h"

// Buckets of map's table.
static const int32_t k_map_buckets = 50;

// A variable that is there and is no plain one (a constant counts as none).
static bool not_plain(OxlinInterp* interp, const char* name) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    return v && (v->type != OXLIN_VAR_AUTO || v->is_constant);
}

// Sets the key and value variables for one pair; 1 after reporting.
static int set_pair(OxlinInterp* interp, char** argv, const std::vector<std::string>& names,
                    const std::vector<std::string>& elems, size_t i) {
    if (dict_set_plain(interp, names[0].c_str(), elems[i].c_str()) != 0) {
        oxlinReportError(interp, "%s %s: Failed to set keyVariable '%s'\r\n", argv[0], argv[1], names[0].c_str());
        return OXLIN_ERROR;
    }
    const char* value = i + 1 < elems.size() ? elems[i + 1].c_str() : "";
    if (dict_set_plain(interp, names[1].c_str(), value) != 0) {
        oxlinReportError(interp, "%s %s: Failed to set valueVariable '%s'\r\n", argv[0], argv[1], names[1].c_str());
        return OXLIN_ERROR;
    }
    return OXLIN_OK;
}

static int for_failed(OxlinInterp* interp) {
    oxlinSetResult(interp, "", 0);
    return OXLIN_ERROR;
}

int dict_for(OxlinInterp* interp, int, char** argv) {
    std::vector<std::string> names = dict_elements(argv[2]);
    if (names.size() != 2) {
        oxlinReportError(interp, "%s %s: Incorrect number of iterator variables (%li)\r\n", argv[0], argv[1],
                         (int32_t)names.size());
        return for_failed(interp);
    }
    if (not_plain(interp, names[0].c_str())) {
        oxlinReportError(interp, "%s %s: keyVariable exists and is not an auto type\r\n", argv[0], argv[1]);
        return for_failed(interp);
    }
    if (not_plain(interp, names[1].c_str())) {
        oxlinReportError(interp, "%s %s: valueVariable exists and is not an auto type\r\n", argv[0], argv[1]);
        return for_failed(interp);
    }
    std::vector<std::string> elems = dict_elements(argv[3]);
    const char* body = argv[4];
    int code = OXLIN_ERROR;  // a text without pairs
    for (size_t i = 0; i < elems.size(); i += 2) {
        if (set_pair(interp, argv, names, elems, i) != OXLIN_OK) return for_failed(interp);
        code = oxlinEval(interp, body);
        if (code == OXLIN_RETURN) return code;  // the value goes back with it
        if (code == OXLIN_ERROR || code == OXLIN_BREAK || code == OXLIN_EXIT || code == OXLIN_STOP) break;
    }
    // A continue in the last body ends that body, not the loop around this one.
    if (code == OXLIN_CONTINUE) code = OXLIN_OK;
    oxlinSetResult(interp, "", 0);
    return code;
}

int dict_map(OxlinInterp* interp, int, char** argv) {
    std::vector<std::string> names = dict_elements(argv[2]);
    if (names.size() != 2) {
        oxlinReportError(interp, "%s %s: Expected list pair for keyVariable + valueVariable (found %li)\r\n",
                         argv[0], argv[1], (int32_t)names.size());
        return OXLIN_ERROR;
    }
    std::vector<std::string> elems = dict_elements(argv[3]);
    auto table = std::make_unique<hash_table>(k_map_buckets, (int16_t)0);
    for (size_t i = 0; i < elems.size(); i += 2) {
        const std::string& key = elems[i];
        const char* value = i + 1 < elems.size() ? elems[i + 1].c_str() : "";
        table->set(key.empty() ? "{}" : key.c_str(), *value ? value : "{}");
    }
    const char* body = argv[4];
    for (size_t i = 0; i < elems.size(); i += 2) {
        if (set_pair(interp, argv, names, elems, i) != OXLIN_OK) return OXLIN_ERROR;
        int code = oxlinEval(interp, body);
        if (code == OXLIN_CONTINUE) continue;
        if (code != OXLIN_OK) return code;
        OxlinVar* k = oxlinGetVar(interp, names[0].c_str(), -1);
        if (!k) {
            oxlinReportError(interp, "%s %s: Failed to access keyVariable '%s'\r\n", argv[0], argv[1],
                             names[0].c_str());
            return OXLIN_ERROR;
        }
        std::string key(k->val ? k->val : "");
        OxlinVar* v = oxlinGetVar(interp, names[1].c_str(), -1);
        if (!v) {
            oxlinReportError(interp, "%s %s: Failed to access valueVariable '%s'\r\n", argv[0], argv[1],
                             names[1].c_str());
            return OXLIN_ERROR;
        }
        table->set(key.c_str(), v->val ? v->val : "");
    }
    std::string text;
    oxlinAppendDictPairs(text, table.get());
    return dict_result(interp, text, DICT_RESULT_KIND);
}
