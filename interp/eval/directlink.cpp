// Direct runs of upvar and global: the forms, worked out once from a
// command's codes, and their runs, which make the links their handlers make.
#include "interp/eval/directlink.h"

#include <cstring>
#include <new>
#include <string>

#include "interp/eval/cachecheck.h"
#include "interp/eval/core.h"
#include "interp/eval/direct.h"
#include "interp/links.h"
#include "interp/numread.h"
#include "interp/options.h"
#include "interp/resultlend.h"
#include "interp/vars/nameindex.h"
#include "interp/vars/varslot.h"

// The form of one upvar or global command.
struct OxlinLinkForm {
    bool global;           // global NAME...; else upvar
    uint8_t count;         // the links it makes: global's names; upvar's one
    bool has_level;        // upvar: a level word comes first (else the level is one up)
    bool absolute;         // the level word is "@N": level N (else N levels up)
    int64_t level;         // the number the level word reads as
    OxlinCode* source;     // upvar: a source word "$name": its code, whose slot finds the variable
                           // holding the source's name; NULL: the source is the literal in target[0]
    OxlinVarSlot target[OXLIN_LINK_NAMES];  // where each target was last found in its frame, with the
                                            // target's name
    std::string local[OXLIN_LINK_NAMES];    // each link's name
    bool leads;            // the command is the first of its script, whose evaluation begins with the
                           // result cleared (upvar leaves the result as it finds it)
};

namespace {

bool link_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A plain name: letters, digits and "_", at least one. It begins with no
// "-" (no option), no "::" and no "@" or digit (no level), holds no "("
// (no element) and no backslash.
bool plain_name(const char* s, size_t n) {
    if (n == 0 || (s[0] >= '0' && s[0] <= '9')) return false;
    for (size_t i = 0; i < n; i++)
        if (!link_name_char(s[i])) return false;
    return true;
}

// A literal word (not a bracket, not a variable) whose text is a plain name.
bool literal_name(const OxlinScript* s, const OxlinCode& c, std::string* name) {
    if ((c.type != PT_ESC && c.type != PT_STR) || !plain_name(s->text + c.start, (size_t)c.length)) return false;
    name->assign(s->text + c.start, (size_t)c.length);
    return true;
}

// A literal level word, "N" or "@N" (digits only), read as upvar reads it.
bool level_word(const OxlinScript* s, const OxlinCode& c, OxlinLinkForm* f) {
    if (c.type != PT_ESC && c.type != PT_STR) return false;
    std::string w(s->text + c.start, (size_t)c.length);
    size_t at = !w.empty() && w[0] == '@' ? 1 : 0;
    if (w.size() <= at || w.size() - at > 9) return false;
    for (size_t i = at; i < w.size(); i++)
        if (w[i] < '0' || w[i] > '9') return false;
    f->has_level = true;
    f->absolute = at == 1;
    f->level = oxlinLeadingWide(w.c_str() + at);
    return true;
}

// The level a run of the form links to (as oxlinLevelWord reads the word).
int32_t link_level(const OxlinInterp* interp, const OxlinLinkForm& f) {
    int64_t here = interp->callframe->level;
    if (!f.has_level) return here > 0 ? (int32_t)(here - 1) : 0;
    int64_t level = f.absolute ? f.level : here - f.level;
    return level < 0 ? 0 : (int32_t)level;
}

// The frame of the level, as oxlinFrameOfLevel finds it.
OxlinCallFrame* frame_of_level(OxlinInterp* interp, int32_t level) {
    for (OxlinCallFrame* f = interp->callframe; f && f->level >= level; f = f->caller)
        if (f->level == level) return f;
    return nullptr;
}

// The record of exactly the slot's name in frame f, as oxlinFrameVar finds
// it: the slot's while it stands for f, else looked up and remembered.
OxlinVar* target_var(OxlinInterp* interp, OxlinVarSlot& slot, OxlinCallFrame* f) {
    OxlinCore* core = interp->core;
    if (slot.frame == f && slot.frame_serial == f->serial && f->serial != 0 && slot.epoch == core->var_epoch) {
#ifdef KESMOOR_CACHE_CHECK
        if (oxlinFrameVar(interp, f, slot.name.c_str()) != slot.var)
            oxlinCacheMismatch(interp, "a link target's slot", slot.name, "the slot holds %s; a lookup finds %s",
                               oxlinRecordText(slot.var).c_str(),
                               oxlinRecordText(oxlinFrameVar(interp, f, slot.name.c_str())).c_str());
#endif
        return slot.var;
    }
    uint64_t epoch = core->var_epoch;
    OxlinVar* v = oxlinFrameVar(interp, f, slot.name.c_str());
    if (v) slot = OxlinVarSlot{epoch, f, f->serial, v, std::move(slot.name), -1};
    return v;
}

// The source name a "$name" word gives: the variable's text when the text
// road's word would be that text (a plain variable, or a link read where
// its copy stands) and it is a plain name; else NULL.
const char* source_name(OxlinInterp* interp, OxlinCode& c) {
    OxlinVarSlot* slot = c.var;
    OxlinVar* v = oxlinSlotFindVar(interp, slot);
    if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer || !v->val) return nullptr;
    if (v->parent && v->level != interp->callframe->level) return nullptr;  // a lookup reads it anew
    return plain_name(v->val, strlen(v->val)) ? v->val : nullptr;
}

// Whether frame f, the current one, holds a record of the plain name, as
// oxlinFindVar finds it: a frame with a name index, or one long enough to
// be given one, is left to that lookup.
bool holds_name(OxlinInterp* interp, const OxlinCallFrame* f, const std::string& name) {
    const char* s = name.c_str();
    if (!f->index) {
        int32_t walked = 0;
        for (const OxlinVar* v = f->vars; v && walked < OXLIN_INDEXED_FRAME; v = v->next, walked++)
            if (v->name && v->name[0] == s[0] && strcmp(v->name, s) == 0) return true;
        if (walked < OXLIN_INDEXED_FRAME) return false;
    }
    return oxlinFindVar(interp, s, -1) != nullptr;
}

// What the handler does as the evaluator hands it the command, and undoes
// as it returns: a loan of the result ends, the command is counted, the
// handler runs one level deeper.
struct Handled {
    explicit Handled(OxlinInterp* interp) {
        if (_lend.interp) oxlinEndLend();
        interp->result_kind = 0;
        interp->command_counter++;
        _eval_depth++;
    }
    ~Handled() { _eval_depth--; }
};

}  // namespace

OxlinLinkForm* oxlinMakeLinkForm(OxlinScript* s, OxlinCode& c, bool global) {
    int32_t words = c.simple;
    OxlinCode* w = &c;
    OxlinLinkForm f{};
    f.global = global;
    const OxlinCode* first = s->codes.data();
    while (first->type == PT_EOL) first++;
    f.leads = first == &c;
    if (global) {
        if (words < 2 || words > 1 + OXLIN_LINK_NAMES) return nullptr;
        f.count = (uint8_t)(words - 1);
        for (int k = 0; k < f.count; k++) {
            if (!literal_name(s, w[1 + k], &f.local[k])) return nullptr;
            for (int j = 0; j < k; j++)
                if (f.local[j] == f.local[k]) return nullptr;  // the handler refuses the second
            f.target[k].name = f.local[k];
        }
    } else {
        if (words != 3 && words != 4) return nullptr;
        if (words == 4 && !level_word(s, w[1], &f)) return nullptr;
        OxlinCode& source = w[words - 2];
        if (source.type == PT_VAR) {
            if (!source.plain_name || source.has_subscript) return nullptr;
            if (!source.var) {
                if (!(source.var = new (std::nothrow) OxlinVarSlot{})) return nullptr;
                source.var->name.assign(s->text + source.start, (size_t)source.length);
            }
            f.source = &source;
        } else if (!literal_name(s, source, &f.target[0].name)) {
            return nullptr;
        }
        if (!literal_name(s, w[words - 1], &f.local[0])) return nullptr;
        f.count = 1;
    }
    return new (std::nothrow) OxlinLinkForm(std::move(f));
}

void oxlinFreeLinkForm(OxlinLinkForm* form) { delete form; }

int oxlinRunLinkForm(OxlinInterp* interp, OxlinLinkForm& f, OxlinDirectCheck& check) {
    OxlinCallFrame* here = interp->callframe;
    if (!here || !interp->core) return -1;
    // global's level is 0; upvar's, as its words give it.
    OxlinCallFrame* there = frame_of_level(interp, f.global ? 0 : link_level(interp, f));
    if (!there || there == here) return -1;
    if (f.source) {
        const char* name = source_name(interp, *f.source);
        if (!name) return -1;
        if (f.target[0].name != name) {
            f.target[0].name = name;
            f.target[0].frame = nullptr;  // remembered for another name
        }
    }
    OxlinVar* targets[OXLIN_LINK_NAMES];
    for (int k = 0; k < f.count; k++) {
        targets[k] = target_var(interp, f.target[k], there);
        // A missing target is made by the handler; a global one that is a
        // link would be refreshed by the handler's lookup.
        if (!targets[k] || (f.global && targets[k]->parent)) return -1;
        if (holds_name(interp, here, f.local[k])) return -1;  // the handler's error
    }
#ifdef KESMOOR_CACHE_CHECK
    check.links = f.count;
    check.linked_all = f.global;
    if (!f.global) check.text = f.leads || !interp->result ? "" : interp->result;
    for (int k = 0; k < f.count; k++) {
        check.link_targets[k] = targets[k];
        check.link_names[k] = f.local[k].c_str();
    }
    check.predicted = true;
    return -1;  // the text road runs it, and oxlinCheckDirect compares
#else
    (void)check;
    if (f.leads && !f.global) oxlinClearResult(interp);
    Handled handled(interp);
    bool failed = false;
    for (int k = 0; k < f.count; k++) {
        if (oxlinMakeLink(interp, f.local[k].c_str(), targets[k])) continue;
        // No memory for the link: the handler's error.
        if (!f.global) return OXLIN_ERROR;
        oxlinReportError(interp, "%s: %s setting variable '%s'\r\n", "global", "Error", f.local[k].c_str());
        failed = true;
    }
    if (!f.global) return OXLIN_OK;  // the result stays
    oxlinSetShortResult(interp, failed ? "0" : "1", 1);
    return failed ? OXLIN_ERROR : OXLIN_OK;
#endif
}

#ifdef KESMOOR_CACHE_CHECK
void oxlinCheckLinks(OxlinInterp* interp, int code, const OxlinDirectCheck& check, const char* road,
                     const char* command) {
    if (code != OXLIN_OK)
        oxlinCacheMismatch(interp, road, command, "direct run: code 0; text road: code %d", code);
    if (check.linked_all && strcmp(interp->result ? interp->result : "", "1") != 0)
        oxlinCacheMismatch(interp, road, command, "direct run: result \"1\"; text road: result %s",
                           oxlinQuotedText(interp->result).c_str());
    if (!check.linked_all && check.text != (interp->result ? interp->result : ""))
        oxlinCacheMismatch(interp, road, command, "direct run: result %s; text road: result %s",
                           oxlinQuotedText(check.text.c_str()).c_str(), oxlinQuotedText(interp->result).c_str());
    for (int k = 0; k < check.links; k++) {
        OxlinVar* made = oxlinFindVar(interp, check.link_names[k], -1);
        if (!made || made->parent != check.link_targets[k])
            oxlinCacheMismatch(interp, road, command, "direct run: %s links to %s; text road: %s", check.link_names[k],
                               oxlinRecordText(check.link_targets[k]).c_str(), oxlinRecordText(made).c_str());
    }
}
#endif
