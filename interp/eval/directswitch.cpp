// The direct run of switch: the form, worked out once from the command's
// codes, the value made as the text road makes its word, and the run of the
// arms as the handler runs them.
#include "interp/eval/directswitch.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "incw/copybytes.h"
#include "interp/eval/cachecheck.h"
#include "interp/eval/core.h"
#include "interp/eval/direct.h"
#include "interp/eval/evalcore.h"
#include "interp/eval/scriptcode.h"
#include "interp/options.h"
#include "interp/resultlend.h"
#include "interp/switcharms.h"
#include "interp/text/tokenizer.h"
#include "interp/vars/varslot.h"

namespace {

// How a form makes the value.
enum : uint8_t {
    kSubjectLiteral,   // a literal word: its text
    kSubjectVariable,  // a plain variable: its text
    kSubjectBracket,   // a bracket of any command: its result
};

// The words a form may have.
constexpr int kMostSwitchWords = 255;

// A value of this many bytes or fewer is copied onto the stack.
constexpr size_t kShortValue = 128;

}  // namespace

// The form of one switch command.
struct OxlinSwitchForm {
    OxlinSwitchMode mode;        // the options, read once
    uint8_t subject;             // how the value is made (kSubject...)
    int32_t words;               // the command's words, options included
    OxlinScript* script;         // the script whose codes these are
    OxlinCode* first;            // the command word's code
    OxlinCode* value;            // the value word's code (kSubjectVariable: its slot finds the record)
    std::string literal;         // kSubjectLiteral: the value
    OxlinSwitchBody* arms;       // the pattern and body words: a braced body's, kept with its compiled
                                 // form, or the pairs' own
    std::unique_ptr<OxlinSwitchBody> pairs;  // pairs of words: their split (owned); else NULL
    OxlinVarSlot self;           // where `this` was found
};

void oxlinFreeSwitchForm(OxlinSwitchForm* form) { delete form; }

namespace {

inline bool switch_literal(const OxlinCode& c) { return c.type == PT_ESC || c.type == PT_STR; }

std::string code_text(const OxlinScript* s, const OxlinCode& c) {
    return std::string(s->text + c.start, (size_t)c.length);
}

// A word the handler takes for an option, which a value or a body must not be.
bool is_option(const char* text) {
    OxlinSwitchMode scratch;
    return text[0] == '-' && oxlinSwitchOption(text, scratch);
}

// The split of a braced body, kept with its compiled form as the handler
// keeps it (made here when the handler has not yet): each braced body's
// compiled form found among the body's codes. NULL when the body's compiled
// form holds another form, or memory ran out.
OxlinSwitchBody* kept_body(OxlinScript* s, OxlinCode& c) {
    OxlinScript* inner = oxlinInnerScript(s, c);
    if (!inner) return nullptr;
    if (inner->form) return inner->form->kind == &oxlin_switch_body ? (OxlinSwitchBody*)inner->form : nullptr;
    std::vector<std::string> words;
    std::vector<int32_t> starts;
    try {
        oxlinSplitSwitchText(inner->text, (size_t)inner->length, 1, words, starts);
    } catch (...) {
        return nullptr;
    }
    OxlinSwitchBody* body = oxlinMakeSwitchBody(std::move(words), true);
    if (!body) return nullptr;
    inner->form = body;
    for (size_t i = 1; i < starts.size(); i += 2) {
        if (starts[i] < 0) continue;
        for (OxlinCode& part : inner->codes)
            if (part.type == PT_STR && part.start == starts[i] && (size_t)part.length == body->words[i].size()) {
                body->scripts[i] = part.length > 0 ? oxlinInnerScript(inner, part) : nullptr;
                break;
            }
    }
    return body;
}

// The split of pairs of literal words, as the handler reads them: each text
// as the word holds it, a braced body's compiled form its literal's.
OxlinSwitchBody* pairs_body(OxlinScript* s, OxlinCode* const* codes, size_t n) {
    std::vector<std::string> words;
    try {
        for (size_t i = 0; i < n; i++) {
            words.push_back(code_text(s, *codes[i]));
            words.back().resize(strlen(words.back().c_str()));  // a word is read to its first NUL
        }
    } catch (...) {
        return nullptr;
    }
    OxlinSwitchBody* body = oxlinMakeSwitchBody(std::move(words), true);
    if (!body) return nullptr;
    for (size_t i = 1; i < n; i += 2)
        if (codes[i]->type == PT_STR && codes[i]->length > 0) body->scripts[i] = oxlinInnerScript(s, *codes[i]);
    return body;
}

// The value the form's word gives, copied where the arms cannot change it.
struct SwitchValue {
    const char* text;        // NUL-ended
    size_t length;           // its bytes
    char own[kShortValue + 1];  // a short value's copy
    std::string longer;      // a longer one's

    void take(const char* t, size_t n) {
        if (n <= kShortValue) {
            oxlinCopyBytes(own, t, n);
            own[n] = 0;
            text = own;
        } else {
            longer.assign(t, n);
            text = longer.c_str();
        }
        length = n;
    }

    // The n bytes of t (no NUL needed after them) to their first NUL, as a
    // result written of them reads.
    void take_text(const char* t, size_t n) {
        if (n >= 4 && n <= 16) {
            // Two words read the text's bytes: without a NUL among them they
            // are copied as they are.
            uint64_t a, b;
            if (n >= 8) {
                memcpy(&a, t, 8);
                memcpy(&b, t + n - 8, 8);
            } else {
                uint32_t x, y;
                memcpy(&x, t, 4);
                memcpy(&y, t + n - 4, 4);
                a = x | 0xFFFFFFFF00000000ull;
                b = y | 0xFFFFFFFF00000000ull;
            }
            constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
            if ((((a - ones) & ~a) | ((b - ones) & ~b)) & highs) {
                // A NUL among them: the text ends there.
            } else {
                if (n >= 8) {
                    memcpy(own, &a, 8);
                    memcpy(own + n - 8, &b, 8);
                } else {
                    uint32_t x = (uint32_t)a, y = (uint32_t)b;
                    memcpy(own, &x, 4);
                    memcpy(own + n - 4, &y, 4);
                }
                own[n] = 0;
                text = own;
                length = n;
                return;
            }
        }
        const char* nul = (const char*)memchr(t, 0, n);
        take(t, nul ? (size_t)(nul - t) : n);
    }
};

// `this` gets the value, as the handler sets it (oxlinSetVar): a plain
// record found through the form's slot is written here.
void set_this(OxlinInterp* interp, OxlinSwitchForm& f, const SwitchValue& value) {
    OxlinVar* v = oxlinSlotFindVar(interp, &f.self);
    if (v && v->type == OXLIN_VAR_AUTO && !v->parent) {
        // In its buffer when the room known for it takes the text and is not
        // much too large, as oxlinSetValueOf decides.
        size_t n = value.length;
        uint32_t room = v->room;
        if (v->val && n + 1 <= room && (room <= 64 || n + 1 >= room / 4)) {
            oxlinValueChanging(v);
            oxlinCopyBytes(v->val, value.text, n + 1);
            v->capacity = (uint32_t)n + 1;
            v->generation++;
            oxlinKnowLength(v, n);
        } else {
            oxlinSetValueOf(v, value.text, n);
        }
        v->changed = 1;
        if (!v->is_pointer) v->size = 0;
    } else {
        oxlinSetVar(interp, "this", value.text, -1);
    }
#ifdef KESMOOR_CACHE_CHECK
    const OxlinVar* found = oxlinFindVar(interp, "this", -1);
    if (!found || !found->val || strcmp(found->val, value.text) != 0)
        oxlinCacheMismatch(interp, "the direct run of switch", oxlinCommandText(f.script, f.first),
                           "direct run: `this` holds %s; a lookup finds %s", oxlinQuotedText(value.text).c_str(),
                           oxlinRecordText(found).c_str());
#endif
}

// The command on the text road's words, the value made: when a bracket's
// result is an option word, or the bracket redefined a command or began to
// watch.
int run_on_words(OxlinInterp* interp, OxlinSwitchForm& f, const SwitchValue& value) {
    const char* texts[kMostSwitchWords];
    size_t lengths[kMostSwitchWords];
    for (int32_t i = 0; i < f.words; i++) {
        const OxlinCode& w = f.first[i];
        texts[i] = f.script->text + w.start;
        lengths[i] = (size_t)w.length;
    }
    texts[f.value - f.first] = value.text;
    lengths[f.value - f.first] = value.length;
    return oxlinRunWords(interp, f.script, f.first, f.words, texts, lengths, 0);
}

}  // namespace

OxlinSwitchForm* oxlinMakeSwitchForm(OxlinScript* s, OxlinCode& c) {
    int32_t n = c.simple;
    if (n < 3 || n > kMostSwitchWords) return nullptr;
    std::unique_ptr<OxlinSwitchForm> f(new (std::nothrow) OxlinSwitchForm{});
    if (!f) return nullptr;
    // The words as the handler reads them: options, then the value and the
    // body or the pairs.
    OxlinCode* counted[kMostSwitchWords];
    int32_t count = 0;
    try {
        for (int32_t i = 1; i < n; i++) {
            OxlinCode& w = (&c)[i];
            if (switch_literal(w)) {
                std::string text = code_text(s, w);
                if (text[0] == '-' && oxlinSwitchOption(text.c_str(), f->mode)) continue;
                // A pattern or body read as a variable's or a bracket's is the text road's.
            } else if (count > 0 || (w.type != PT_VAR && w.type != PT_CMD)) {
                return nullptr;
            }
            counted[count++] = &w;
        }
        // -eval runs its patterns; a count the handler refuses is its own.
        if (f->mode.eval || count < 2 || (count > 2 && count % 2 == 0)) return nullptr;
        OxlinCode& subject = *counted[0];
        if (switch_literal(subject)) {
            f->subject = kSubjectLiteral;
            f->literal = code_text(s, subject);
            // A literal word is read to its first NUL.
            f->literal.resize(strlen(f->literal.c_str()));
            if (is_option(f->literal.c_str())) return nullptr;
        } else if (subject.type == PT_VAR) {
            if (!subject.plain_name || subject.has_subscript) return nullptr;
            f->subject = kSubjectVariable;
            if (!subject.var) {
                if (!(subject.var = new (std::nothrow) OxlinVarSlot{})) return nullptr;
                subject.var->name = code_text(s, subject);
            }
        } else {
            // A bracket that is its own value, or an empty one, stays the text road's.
            if (subject.length <= 0 || oxlinBracketIsOwnValue(s->text, subject) || !oxlinInnerScript(s, subject))
                return nullptr;
            f->subject = kSubjectBracket;
        }
        if (count == 2) {
            OxlinCode& body = *counted[1];
            if (body.type != PT_STR || is_option(code_text(s, body).c_str())) return nullptr;
            f->arms = kept_body(s, body);
        } else {
            f->pairs.reset(pairs_body(s, counted + 1, (size_t)(count - 1)));
            f->arms = f->pairs.get();
        }
        if (!f->arms) return nullptr;
        f->self.name = "this";
    } catch (...) {
        return nullptr;
    }
    f->words = n;
    f->script = s;
    f->first = &c;
    f->value = counted[0];
    return f.release();
}

OxlinCode* oxlinSwitchValueBracket(const OxlinSwitchForm& f) {
    return f.subject == kSubjectBracket ? f.value : nullptr;
}

const OxlinSwitchBody& oxlinSwitchFormArms(const OxlinSwitchForm& f) { return *f.arms; }

int oxlinRunSwitchForm(OxlinInterp* interp, OxlinSwitchForm& f, int32_t nesting, const char* worked,
                       size_t worked_length) {
    if (_eval_depth == 0) return -1;
    SwitchValue value;
    [[maybe_unused]] bool owed = false;  // the result is to be the value, not yet written
    switch (f.subject) {
    case kSubjectLiteral:
        value.text = f.literal.c_str();
        value.length = f.literal.size();
        break;
    case kSubjectVariable: {
        OxlinVar* v = oxlinSlotFindVar(interp, f.value->var);
        // A link is read only where its own copy is what the text road reads.
        if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer || (v->parent && v->level != interp->callframe->level))
            return -1;
        const char* t = v->val ? v->val : "";
        if (t[0] && !t[1]) {
            // One character, which is no option word.
            value.own[0] = t[0];
            value.own[1] = 0;
            value.text = value.own;
            value.length = 1;
            break;
        }
        if (is_option(t)) return -1;
        value.take(t, strlen(t));
        break;
    }
    default: {
#ifndef KESMOOR_CACHE_CHECK
        if (worked) {
            // The bracket's result, as its run would leave it (to its first
            // NUL), is written only where the arm chosen does not replace it.
            value.take_text(worked, worked_length);
            interp->last_code = OXLIN_OK;
            interp->result_kind = 0;
            owed = true;
            if (is_option(value.text)) {
                oxlinSetResult(interp, value.text, (int)value.length);
                return run_on_words(interp, f, value);
            }
            break;
        }
#endif
        // As the text road runs the bracket among the words.
        uint64_t epoch = interp->core->command_epoch;
        interp->result_kind = 0;
        int sub = oxlinEvalInner(interp, f.value->inner);  // compiled with the form
        if (sub != OXLIN_OK && sub != OXLIN_RETURN && sub != OXLIN_BREAK) return sub;
        interp->last_code = sub;
        const char* r = interp->result ? interp->result : "";
        value.take(r, strlen(r));
#ifdef KESMOOR_CACHE_CHECK
        if (worked && (sub != OXLIN_OK || strnlen(worked, worked_length) != value.length ||
                       memcmp(worked, value.text, value.length) != 0))
            oxlinCacheMismatch(interp, "the direct run of switch", oxlinCommandText(f.script, f.first),
                               "direct run: the value bracket gives %s; text road: code %d, result %s",
                               oxlinQuotedText(std::string(worked, strnlen(worked, worked_length)).c_str()).c_str(),
                               sub, oxlinQuotedText(value.text).c_str());
#endif
        if (is_option(value.text) || interp->core->command_epoch != epoch || oxlinDirectWatched(interp))
            return run_on_words(interp, f, value);
        break;
    }
    }
#ifdef KESMOOR_CACHE_CHECK
    // The handler runs on the words, and must choose the arm foretold.
    set_this(interp, f, value);
    const OxlinSwitchBody& arms = *f.arms;
    int32_t predicted = oxlinPredictSwitchArm(interp, f.mode, value.text, arms.texts.data(), arms.texts.size(), &arms);
    int32_t chosen = -2;  // none chosen: the handler stopped before the arms
    oxlinSwitchArmTo(&chosen);
    int code = run_on_words(interp, f, value);
    oxlinSwitchArmTo(nullptr);
    if (chosen != predicted)
        oxlinCacheMismatch(interp, "the direct run of switch", oxlinCommandText(f.script, f.first),
                           "direct run: the arm of word %d for the value %s; text road: the arm of word %d", predicted,
                           oxlinQuotedText(value.text).c_str(), chosen);
    return code;
#else
    // As the text road hands the command to its handler.
    if (_lend.interp) oxlinEndLend();
    interp->result_kind = 0;
    interp->command_counter++;
    _eval_depth++;
    set_this(interp, f, value);
    const OxlinSwitchBody& arms = *f.arms;
    int code = oxlinRunSwitchArms(interp, "switch", f.mode, value.text, value.length, arms.texts.data(),
                                  arms.texts.size(), &arms, owed, nesting);
    _eval_depth--;
    return code;
#endif
}
