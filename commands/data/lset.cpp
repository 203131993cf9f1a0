// lset: one element of a plain variable's list replaced, at any depth, and
// oxlinListSetNested, which does the replacing.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listindex.h"
#include "interp/listset.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/resultlend.h"
#ifdef KESMOOR_CACHE_CHECK
#include "interp/checkstop.h"
#endif

namespace {

// One list level on the way down: its elements and the one descended into.
struct Level {
    ListItems items;  // the level's elements
    int32_t index;    // the element that the next level replaces
};

char* trim_blanks(char* text) { return ltrimset(rtrimset(text, " \t"), " \t"); }

// The end forms of lset ("end" case-sensitive): 0 with the index in *index,
// else after the message, 1.
int end_index(OxlinInterp* interp, const char* cmd, const char* word, const char* list, int32_t* index) {
    const char* rest = word + 3;
    bool form = !*rest || (rest[0] == '-' && isinteger(rest + 1));
    int32_t count = oxlinSplitListSimple(list, nullptr, 1, 1);
    int32_t back = *rest ? oxlinLeadingInteger(rest + 1) : 0;
    if (form && count == 0) {
        oxlinReportError(interp, "%s: Invalid index value %li\r\n", cmd, (int32_t)0);
        return OXLIN_ERROR;
    }
    if (!form || back < 0 || back >= count) {
        oxlinReportError(interp, "%s: Invalid end argument\r\n", cmd);
        return OXLIN_ERROR;
    }
    *index = count - 1 - back;
    return OXLIN_OK;
}

// The index word of a replacement in place: a decimal without a leading
// zero, of up to nine digits, as the path's reading gives it, or "end".
bool plain_index(const char* word, uint32_t* at, bool* last) {
    *last = strcmp(word, "end") == 0;
    if (*last) return true;
    size_t n = 0;
    uint32_t value = 0;
    for (; word[n] >= '0' && word[n] <= '9'; n++) value = value * 10 + (uint32_t)(word[n] - '0');
    if (n == 0 || n > 9 || word[n] || (word[0] == '0' && n > 1)) return false;
    *at = value;
    return true;
}

// One element of a list of words replaced where the text stands
// (oxlinListSetWord), its result the value itself: true when done.
bool lset_in_place(OxlinInterp* interp, OxlinVar* v, char** argv) {
    uint32_t at = 0;
    bool last = false;
    if (!plain_index(argv[2], &at, &last)) return false;
#ifdef KESMOOR_CACHE_CHECK
    std::string before = v->val ? v->val : "";
#endif
    if (oxlinListSetWord(interp, v, at, last, argv[3], strlen(argv[3])) != 1) return false;
#ifdef KESMOOR_CACHE_CHECK
    // The split and join give the same text, and the index is the text's.
    int32_t position = 0;
    int error = 0;
    int32_t index = last ? oxlinSplitListSimple(before.c_str(), nullptr, 1, 1) - 1 : (int32_t)at;
    char* joined = oxlinListSetNested(before.data(), &index, 1, &position, argv[3], &error);
    bool same = joined && !error && strcmp(joined, v->val) == 0;
    free(joined);
    if (!same) oxlinCheckStop("lset in place", argv[0]);
    oxlinVarListIndex(interp, v);
#endif
    // The result is the value itself, borrowed until either changes.
    oxlinLendResult(interp, v, (uint32_t)oxlinValueLength(v));
    return true;
}

int lset(OxlinInterp* interp, int argc, char** argv) {
    oxlinSetResult(interp, "", 0);
    const char* name = argv[1];
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (v && (v->type != OXLIN_VAR_AUTO || v->is_constant)) {
        oxlinReportError(interp, "%s: Variable '%s', object type %s not handled\r\n", argv[0], name,
                         v->is_constant ? "const" : oxlinVarKindName(v->type));
        return OXLIN_ERROR;
    }
    if (!v) {
        oxlinSetVar(interp, name, "", -1);
        if (!(v = oxlinGetVar(interp, name, -1))) return OXLIN_ERROR;
    }
    if (argc == 3 || !*argv[2]) return oxlinSetVar(interp, name, argc == 3 ? argv[2] : argv[3], -1);
    if (argc == 4 && lset_in_place(interp, v, argv)) return OXLIN_OK;

    const char* value = argv[argc - 1];
    std::string index = argv[2];
    for (int i = 3; i < argc - 1; i++) index.append(" ").append(argv[i]);
    const char* list = v->val ? v->val : "";
    std::vector<int32_t> path;
    if (index.compare(0, 3, "end") == 0) {
        int32_t at = 0;
        if (end_index(interp, argv[0], index.c_str(), list, &at) != OXLIN_OK) return OXLIN_ERROR;
        path.push_back(at);
    } else {
        ListItems parts;
        parts.count = oxlinSplitListSimple(index.c_str(), &parts.items, 0);
        for (int i = 0; i < parts.count; i++) path.push_back(oxlinLeadingInteger(parts.at(i)));
    }

    std::string work = list;
    int32_t position = 0;
    int error = 0;
    char* made = oxlinListSetNested(work.data(), path.data(), (int32_t)path.size(), &position, value, &error);
    if (made) list_store(v, made);  // below the first level even a failure leaves it re-joined
    if (error) {
        static const char* const messages[] = {"", "%s: Element index > total list count\r\n",
                                               "%s: Invalid index into element list\r\n",
                                               "%s: Element index value >= list element count\r\n"};
        oxlinReportError(interp, messages[error], argv[0]);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, made ? made : "", 0);
    return OXLIN_OK;
}

}  // namespace

// Walks down one level per index (a loop, so a deep path needs no deep
// stack), then joins each level again on the way up.
char* oxlinListSetNested(char* text, const int32_t* indices, int32_t count, int32_t* position,
                         const char* value, int* error) {
    *error = 0;
    std::vector<std::unique_ptr<Level>> above;
    std::string inner;
    char* current = text;
    char* made = nullptr;
    for (;;) {
        auto level = std::make_unique<Level>();
        ListItems& items = level->items;
        items.count = oxlinSplitListSimple(trim_blanks(current), &items.items, 0, 1);
        int32_t at = *position >= 0 && *position < count ? indices[*position] : 0;
        if (*position < count - 1) {
            if (at < 0 || at >= items.count) {
                *error = 1;
                break;
            }
            if (!items.items[at]) {  // an empty element: this level stays as it is
                made = oxlinMergeList(items.items, items.count, 0);
                break;
            }
            inner = items.items[at];
            current = inner.data();
            level->index = at;
            above.push_back(std::move(level));
            (*position)++;
            continue;
        }
        if (count <= 0) *error = 2;
        else if (at < 0 || at >= items.count) *error = 3;
        if (*error) break;
        char* copy = strdup(*value ? value : "{}");
        if (!copy) break;
        free(items.items[at]);
        items.items[at] = copy;
        made = oxlinMergeList(items.items, items.count, 0);
        break;
    }
    while (!above.empty()) {
        Level& level = *above.back();
        if (made) {
            free(level.items.items[level.index]);
            level.items.items[level.index] = made;
        }
        made = oxlinMergeList(level.items.items, level.items.count, 0);
        above.pop_back();
    }
    return made;
}

int oxlinCommandLSet(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41156);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(argv[0], [&] { return lset(interp, argc, argv); });
}
