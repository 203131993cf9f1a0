// foreach: walks one or more lists together, each with its own variables.
#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/lang/flow.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/listindex.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/script.h"
#include "interp/storevar.h"
#include "interp/varaccess.h"
#include "interp/wordloan.h"

namespace {

// One variable list and its value list, split once for the whole loop.
struct ListPair {
    char** names = nullptr;
    int name_count = 0;
    char** values = nullptr;
    int value_count = 0;
    int position = 0;

    ListPair() = default;
    ListPair(const ListPair&) = delete;
    ListPair& operator=(const ListPair&) = delete;
    ListPair(ListPair&& o) noexcept
        : names(o.names), name_count(o.name_count), values(o.values), value_count(o.value_count),
          position(o.position) {
        o.names = o.values = nullptr;
        o.name_count = o.value_count = 0;
    }
    ~ListPair() {
        strarrayfree(&names, name_count);
        strarrayfree(&values, value_count);
    }
};

// An element's text, NUL-ended for the variable's store: a short one in
// the record's own bytes.
struct ElementText {
    char small[128];    // a short element
    std::string large;  // a longer one
    const char* text = small;
    size_t size = 0;
    void assign(const char* s, size_t n) {
        if (n < sizeof small) {
            memcpy(small, s, n);
            small[n] = 0;
            text = small;
        } else {
            large.assign(s, n);
            text = large.c_str();
        }
        size = n;
    }
    void clear() { assign("", 0); }
};

// Where the elements of a list of bare words begin (OxlinListIndex::bare),
// copied from the index its variable keeps: the body may change the
// variable, and its index with it.
struct BareStarts {
    uint32_t* starts = nullptr;  // each element's first character, counted from the list's start (heap)
    uint32_t count = 0;          // entries of starts
    uint32_t length = 0;         // bytes of the list text
    bool known = false;          // the list is such a list, and starts says so

    BareStarts() = default;
    BareStarts(const BareStarts&) = delete;
    BareStarts& operator=(const BareStarts&) = delete;
    ~BareStarts() { free(starts); }
};

// The elements of the list: read where the starts say when known, else by a scan.
struct ListWalk {
    const char* list;         // the list text
    const BareStarts& bare;   // what is known of it
    OxlinListScan scan;       // the scan when nothing is
    uint32_t k = 0;           // the next element, with starts known

    ListWalk(const char* text, const BareStarts& b) : list(text), bare(b), scan(b.known ? "" : text, 1) {}
    bool next(const char** start, size_t* length) {
        if (!bare.known) return scan.next(start, length);
        if (k >= bare.count) return false;
        oxlinBareElement(OxlinBareWalk{list, bare.starts, bare.count, bare.length}, k++, start, length);
        return true;
    }
};

// The longest element kept as an integer too.
constexpr size_t kLongestNumber = 18;

// Gives a loop variable an element (start, length, not inside the variable):
// a plain variable v takes its characters where it stands, and a plain
// decimal is kept as the integer too, which the body's operators then need
// not read; any other (v NULL among them) is set by name, through value.
// 0, or the setting's failure.
int give_element(OxlinInterp* interp, OxlinVar* v, const char* name, const char* start, size_t length,
                 ElementText& value) {
    if (v && v->type == OXLIN_VAR_AUTO && !v->parent && !v->is_pointer) {
        if (oxlinStoreVarChars(v, start, length) != 0) return -1;
        int64_t number;
        if (length - 1 < kLongestNumber && oxlinPlainDecimalOf(start, length, &number)) oxlinKnowNumber(v, number);
        return 0;
    }
    value.assign(start, length);
    return oxlinSetVar(interp, name, value.text, -1) != 0 ? -1 : 0;
}

// foreach NAME LIST BODY: the list walked without copies of its elements,
// and the variable, a plain one, given each element where it stands (the
// record found through the name word's slot, taken once) instead of looked up
// anew.
int walk_one(OxlinInterp* interp, char** argv, const char* name, const char* list, const BareStarts& bare,
             OxlinScript* body) {
    ListWalk walk(list, bare);
    ElementText value;  // the element, NUL-ended, for any other variable
    // The name word's remembered lookup, found once.
    OxlinVarSlot* slot = oxlinWordVarSlot(interp, argv, 1);
    const char* start;
    size_t length;
    // Over bare words, whole passes at once while the variable is a plain one.
    OxlinBareWalk passes{list, bare.starts, bare.count, bare.length};
    while (slot && bare.known) {
        int at = oxlinRunBarePasses(interp, slot, passes, body);
        if (at == OXLIN_PASSES_ENDED) return OXLIN_OK;
        if (at == OXLIN_PASSES_BODY) {
            if (passes.code == OXLIN_CONTINUE) continue;
            return passes.code == OXLIN_BREAK ? OXLIN_OK : passes.code;
        }
        // This element's pass is the walk's below.
        walk.k = passes.next++;
        if (!walk.next(&start, &length)) return OXLIN_OK;
        value.assign(start, length);
        if (oxlinSetVar(interp, name, value.text, -1) != 0) return OXLIN_ERROR;
        int code = oxlinEvalScript(interp, body);
        if (code == OXLIN_OK || code == OXLIN_CONTINUE) continue;
        return code == OXLIN_BREAK ? OXLIN_OK : code;
    }
    while (walk.next(&start, &length)) {
        // The element lies in the command's own word, never in the variable;
        // one that is a plain decimal is kept as the integer too, which the
        // body's operators then need not read.
        int code = slot ? oxlinRunElementPass(interp, slot, start, length, body) : -1;
        if (code < 0) {
            OxlinVar* v = slot ? nullptr : oxlinGetWordVar(interp, argv, 1);
            if (give_element(interp, v, name, start, length, value) != 0) return OXLIN_ERROR;
            code = oxlinEvalScript(interp, body);
        }
        if (code == OXLIN_OK || code == OXLIN_CONTINUE) continue;
        if (code == OXLIN_BREAK) return OXLIN_OK;
        return code;
    }
    return OXLIN_OK;
}

// A name a walk may give its values where the variable stands: not empty,
// no "::" before it and no element.
bool plain_name(const char* name) {
    return name && *name && !(name[0] == ':' && name[1] == ':') && !strchr(name, '(');
}

// The remembered lookups of a walk's names, made for it once it passes a
// second time (a walk of one pass looks each name up once anyway) and freed
// with it.
struct NameSlots {
    static constexpr int k_most = OXLIN_GROUP_NAMES;  // names that get one (the others are looked up each time)
    OxlinVarSlot* slots[k_most] = {};

    NameSlots() = default;
    // plain_only: only a name a walk may give its values where the variable
    // stands gets one (plain_name); the others are set by name.
    void make(char** names, int count, bool plain_only = false) {
        for (int j = 0; j < count && j < k_most; j++)
            if (!plain_only || plain_name(names[j])) slots[j] = oxlinNewVarSlot(names[j]);
    }
    NameSlots(const NameSlots&) = delete;
    NameSlots& operator=(const NameSlots&) = delete;
    ~NameSlots() {
        for (OxlinVarSlot* slot : slots)
            if (slot) oxlinFreeVarSlot(slot);
    }
    // Each of the first count names has a slot.
    bool all(int count) const {
        if (count > k_most) return false;
        for (int j = 0; j < count; j++)
            if (!slots[j]) return false;
        return true;
    }
    OxlinVar* find(OxlinInterp* interp, char** names, int j) const {
        return j < k_most && slots[j] ? oxlinSlotVar(interp, slots[j]) : oxlinGetVar(interp, names[j], -1);
    }
    // Name j's element given through its slot (oxlinSlotGiveText): 0 given,
    // 1 when memory ran out; -1 when it has no slot or the slot finds no
    // plain variable.
    int give(OxlinInterp* interp, int j, const char* start, size_t length) const {
        return j < k_most && slots[j] ? oxlinSlotGiveText(interp, slots[j], start, length) : -1;
    }
};

// One variable list of foreach and its list, walked where it stands.
struct PairWalk {
    ListPair names;        // the variable list, split (its values unused)
    ListWalk scan;         // the list's elements, one after another
    int64_t count = 0;     // how many the list has
    int64_t position = 0;  // the elements given so far, and the empty texts past the end
    NameSlots slots;       // the names' remembered lookups, made once a second pass begins

    PairWalk(const char* list, const BareStarts& bare)
        : scan(list, bare), count(bare.known ? bare.count : oxlinParseList(list, nullptr, nullptr, 1, 1)) {}
};

// foreach {NAME...} LIST BODY: the list walked without copies of its
// elements, as the general walk gives them: each pass gives every name the
// next element, or the empty text past the end; a pass stops giving once
// two names got none, and no pass begins past the last element. A plain
// variable, found through its name's remembered lookup, is given the
// element where it stands, and an element that is a plain decimal as the
// integer too.
int walk_many(OxlinInterp* interp, char** names, int count, const char* list, const BareStarts& bare,
              OxlinScript* body) {
    ListWalk scan(list, bare);
    NameSlots slots;
    bool again = false;  // a pass ran already
    ElementText value;  // the element, NUL-ended, for any other variable
    const char* start;
    size_t length;
    for (bool more = scan.next(&start, &length); more; again = true) {
        if (again && !slots.slots[0]) {
            slots.make(names, count);
            // Over bare words, whole passes at once while every name finds a
            // plain variable; the element scanned already (start) is the
            // first of the next pass.
            if (bare.known && slots.all(count)) {
                OxlinBareWalk passes{list, bare.starts, bare.count, bare.length};
                passes.next = scan.k - 1;
                int at;
                while ((at = oxlinRunGroupPasses(interp, slots.slots, count, passes, body)) == OXLIN_PASSES_BODY &&
                       passes.code == OXLIN_CONTINUE) {
                }
                if (at == OXLIN_PASSES_ENDED) return OXLIN_OK;
                if (at == OXLIN_PASSES_BODY) return passes.code == OXLIN_BREAK ? OXLIN_OK : passes.code;
                // The pass from element passes.next is the walk's below.
                scan.k = passes.next;
                if (!scan.next(&start, &length)) return OXLIN_OK;
            }
        }
        int missing = 0;  // names given no element in this pass
        for (int j = 0; j < count; j++) {
            if (!more) {
                missing++;
                start = "";
                length = 0;
            }
            // The element lies in the command's own word or the scan's
            // bytes, never in the variable.
            OxlinVar* v = slots.find(interp, names, j);
            if (give_element(interp, v, names[j], start, length, value) != 0) return OXLIN_ERROR;
            if (more) more = scan.next(&start, &length);
            if (missing >= 2) break;
        }
        int code = oxlinEvalScript(interp, body);
        if (code == OXLIN_OK || code == OXLIN_CONTINUE) continue;
        if (code == OXLIN_BREAK) return OXLIN_OK;
        return code;
    }
    return OXLIN_OK;
}

// The word "-tail", in any case.
inline bool is_tail(const char* word) { return word[0] == '-' && strcasecmp(word, "-tail") == 0; }

// The characters that may end or break up an element of a list.
struct NameBreaks {
    bool of[256];
    constexpr NameBreaks() : of() {
        for (unsigned char c : {' ', '\t', '\r', '\n', '{', '}', '"', '\\'}) of[c] = true;
    }
};
constexpr NameBreaks name_breaks;

// A word that is a list of one element, the whole word: at once when it
// holds nothing that may end or break up an element, else as the scan says.
bool one_name(const char* name) {
    const unsigned char* p = (const unsigned char*)name;
    if (!*p) return false;
    while (*p && !name_breaks.of[*p]) p++;
    if (!*p) return true;
    OxlinListScan names(name, 1);
    const char* at;
    size_t length;
    return names.next(&at, &length) && at == name && length == strlen(name) && length > 0 && !names.next(&at, &length);
}

// The lists whose bare starts a walk may take.
constexpr int kMostBareLists = 4;

// A word lent from a variable (the row reads its words): a list of bare words
// (the first kMostBareLists lists; n: the words but a last "-tail") has the
// starts its variable keeps copied; then every word becomes the command's
// own, before the body can change a value.
void own_words(OxlinInterp* interp, int argc, char** argv, int n, BareStarts* bare) {
    // The list's word first: it is the one most often lent.
    bool lent = oxlinWordVariable(interp, argc, argv, 2) != nullptr;
    for (int i = 1; i < argc && !lent; i++) lent = i != 2 && oxlinWordVariable(interp, argc, argv, i) != nullptr;
    if (!lent) return;
    for (int i = 2, k = 0; i <= n - 2 && k < kMostBareLists; i += 2, k++) {
        const OxlinListIndex* kept = oxlinWordListIndex(interp, argc, argv, i, true);
        // Without the memory for a copy the list is scanned.
        if (kept && kept->bare && kept->count > 0 &&
            (bare[k].starts = (uint32_t*)malloc(kept->count * sizeof(uint32_t)))) {
            memcpy(bare[k].starts, oxlinListStarts(kept), kept->count * sizeof(uint32_t));
            bare[k].count = kept->count;
            bare[k].length = kept->length;
            bare[k].known = true;
        }
    }
    oxlinOwnWords(interp);
}

int foreach(OxlinInterp* interp, int argc, char** argv) {
    int n = argc;
    if (is_tail(argv[n - 1])) n--;
    BareStarts bare[kMostBareLists];
    own_words(interp, argc, argv, n, bare);
    const char* body = argv[n - 1];
    int between = n - 2;
    if (between % 2 != 0) {
        out_printf("%s requires matching pairs of lvalue and rvalue (%i found)\r\n", argv[0], between);
        return OXLIN_ERROR;
    }

    // One plain name over one list: walked where it stands.
    if (between == 2) {
        const char* name = argv[1];
        if (!(name[0] == ':' && name[1] == ':') && one_name(name)) {
            OxlinScriptRef compiled(oxlinCompileWord(interp, body));
            return walk_one(interp, argv, name, argv[2], bare[0], compiled.script);
        }
        // Several plain names over one list: walked where it stands too.
        ListPair pair;
        pair.name_count = oxlinParseList(name, &pair.names, nullptr, 0, 1);
        bool plain = pair.name_count > 1;
        for (int j = 0; j < pair.name_count && plain; j++) plain = plain_name(pair.names[j]);
        if (plain) {
            OxlinScriptRef compiled(oxlinCompileWord(interp, body));
            return walk_many(interp, pair.names, pair.name_count, argv[2], bare[0], compiled.script);
        }
    }

    std::vector<std::unique_ptr<PairWalk>> pairs;
    pairs.reserve((size_t)(between / 2));
    int most_names = 0;
    int64_t most_values = 0, passes = 0;
    const BareStarts unknown;  // for the lists past those whose starts may be known
    for (int i = 1; i + 1 < n - 1; i += 2) {
        int k = (i - 1) / 2;
        auto pair = std::make_unique<PairWalk>(argv[i + 1], k < kMostBareLists ? bare[k] : unknown);
        pair->names.name_count = oxlinParseList(argv[i], &pair->names.names, nullptr, 0, 1);
        if (pair->names.name_count <= 0) {
            oxlinReportError(interp, "%s: Empty variable list (arg %i)\r\n", argv[0], i);
            return OXLIN_ERROR;
        }
        if (pair->names.name_count > most_names) most_names = pair->names.name_count;
        if (pair->count > most_values) most_values = pair->count;
        int64_t need = (most_values + most_names - 1) / most_names;
        if (need > passes) passes = need;
        pairs.push_back(std::move(pair));
    }

    OxlinScriptRef compiled(oxlinCompileWord(interp, body));
    ElementText value;  // an element, NUL-ended, for a variable set by name
    for (int64_t pass = 0; pass < passes; pass++) {
        for (std::unique_ptr<PairWalk>& walk : pairs) {
            PairWalk& pair = *walk;
            // A walk of one pass looks each name up once anyway.
            if (pass == 1 && !pair.slots.slots[0]) pair.slots.make(pair.names.names, pair.names.name_count, true);
            for (int j = 0; j < pair.names.name_count; j++) {
                const char* start = "";
                size_t length = 0;
                if (pair.position < pair.count && !pair.scan.next(&start, &length)) start = "", length = 0;
                const char* name = pair.names.names[j] ? pair.names.names[j] : "";
                if (int given = pair.slots.give(interp, j, start, length); given != 0) {
                    if (given > 0) return OXLIN_ERROR;
                    value.assign(start, length);
                    if (oxlinSetVar(interp, name, value.text, -1) != 0) return OXLIN_ERROR;
                }
                pair.position++;
                if (pair.position > most_values + 1) {
                    pass++;
                    break;
                }
            }
        }
        int code = oxlinEvalScript(interp, compiled.script);
        if (code == OXLIN_OK || code == OXLIN_CONTINUE) continue;
        if (code == OXLIN_BREAK) return OXLIN_OK;
        return code;
    }
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandForeach(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    return foreach(interp, argc, argv);
}

// Its long braced words may be the running script's own text (interp/script.h).
static const bool foreach_takes_text = (oxlinMarkTakesText(oxlinCommandForeach), true);
