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
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/script.h"
#include "interp/storevar.h"
#include "interp/varaccess.h"
#include "interp/wordloan.h"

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

// The remembered lookups of dict for's two names, when they are plain ones
// (no "::" before them, no element), freed with the walk.
struct PairSlots {
    OxlinVarSlot* slots[2] = {};  // the key's and the value's, or NULL
    explicit PairSlots(const std::vector<std::string>& names) {
        for (int j = 0; j < 2; j++) {
            const std::string& n = names[j];
            if (!n.empty() && n.compare(0, 2, "::") != 0 && n.find('(') == std::string::npos)
                slots[j] = oxlinNewVarSlot(n.c_str());
        }
    }
    PairSlots(const PairSlots&) = delete;
    PairSlots& operator=(const PairSlots&) = delete;
    ~PairSlots() {
        for (OxlinVarSlot* slot : slots)
            if (slot) oxlinFreeVarSlot(slot);
    }
};

// An element of a dictionary text, where the text holds it.
struct Stretch {
    const char* start;  // its first byte
    size_t length;      // and its bytes (0: the empty element)
};

// The elements of a dictionary text as dict_elements splits it, as stretches of the text.
static std::vector<Stretch> dict_stretches(const char* text) {
    std::vector<Stretch> out;
    oxlinSplitListEach(
        text ? text : "",
        [](void* context, const char* start, size_t length) {
            ((std::vector<Stretch>*)context)->push_back(Stretch{start, length});
        },
        &out);
    return out;
}

// The longest text kept as an integer too.
static const size_t k_longest_number = 18;

// One variable of dict for given its text: a plain one (no link, constant
// or pointer) found through its slot where it stands, a plain decimal kept
// as the integer too; any other as dict_set_plain gives it. 0, or 1 when it
// was refused.
static int give_pair_var(OxlinInterp* interp, OxlinVarSlot* slot, const std::string& name, const Stretch& text) {
    if (slot) {
        OxlinVar* v = oxlinSlotVar(interp, slot);
        if (v && v->type == OXLIN_VAR_AUTO && !v->parent && !v->is_pointer && !v->is_constant) {
            // The text lies in the dictionary's word, never in the variable.
            if (oxlinStoreVarChars(v, text.start, text.length) != 0) return 1;
            int64_t number;
            if (text.length - 1 < k_longest_number && oxlinPlainDecimalOf(text.start, text.length, &number))
                oxlinKnowNumber(v, number);
            return 0;
        }
    }
    return dict_set_plain(interp, name.c_str(), std::string(text.start, text.length).c_str());
}

// set_pair through the walk's slots, of the elements where the text holds them.
static int give_pair(OxlinInterp* interp, char** argv, const std::vector<std::string>& names,
                     const std::vector<Stretch>& elems, size_t i, const PairSlots& slots) {
    if (give_pair_var(interp, slots.slots[0], names[0], elems[i]) != 0) {
        oxlinReportError(interp, "%s %s: Failed to set keyVariable '%s'\r\n", argv[0], argv[1], names[0].c_str());
        return OXLIN_ERROR;
    }
    static const Stretch none{"", 0};
    if (give_pair_var(interp, slots.slots[1], names[1], i + 1 < elems.size() ? elems[i + 1] : none) != 0) {
        oxlinReportError(interp, "%s %s: Failed to set valueVariable '%s'\r\n", argv[0], argv[1], names[1].c_str());
        return OXLIN_ERROR;
    }
    return OXLIN_OK;
}

static int for_failed(OxlinInterp* interp) {
    oxlinSetResult(interp, "", 0);
    return OXLIN_ERROR;
}

// The elements of a dictionary variable's word not made yet, copied from its
// table into held where they are its text's elements; false when the text
// must be split (the words then are made as copies, texts and all).
static bool table_stretches(OxlinInterp* interp, int argc, char** argv, std::string& held,
                            std::vector<Stretch>& out) {
    OxlinVar* d = oxlinWordDict(interp, argc, argv, 3);
    std::vector<size_t> lengths;
    if (!d || !oxlinDictTableElements(d, held, lengths)) return false;
    oxlinDropDictWord(interp, argc, argv, 3);
    out.reserve(lengths.size());
    const char* at = held.data();
    for (size_t length : lengths) {
        out.push_back(Stretch{at, length});
        at += length + 1;
    }
    return true;
}

// Reads the words as they were lent (a dictionary's from its table), then
// makes them its own before a body runs.
int dict_for(OxlinInterp* interp, int argc, char** argv) {
    std::string held;
    std::vector<Stretch> elems;
    bool from_table = table_stretches(interp, argc, argv, held, elems);
    oxlinOwnWords(interp);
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
    if (!from_table) elems = dict_stretches(argv[3]);
    const char* body = argv[4];
    // The body compiled once, as oxlinEval would find it each time.
    OxlinScriptRef compiled(oxlinCompileWord(interp, body));
    PairSlots slots(names);
    int code = OXLIN_ERROR;  // a text without pairs
    for (size_t i = 0; i < elems.size(); i += 2) {
        if (give_pair(interp, argv, names, elems, i, slots) != OXLIN_OK) return for_failed(interp);
        code = compiled.script || !*body ? oxlinEvalScript(interp, compiled.script) : oxlinEval(interp, body);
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
