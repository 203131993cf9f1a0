// The arms of a switch: the splitter of its body, what each word reads as,
// the index of its patterns, the walk that matches them in order and the run
// of the arm chosen.
#include "interp/switcharms.h"

#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "incw/numbers.h"
#include "incw/search.h"
#include "interp/checkstop.h"
#include "interp/eval/direct.h"
#include "interp/eval/evalcore.h"
#include "interp/eval/scriptcode.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/interp.h"
#include "interp/numread.h"

const char oxlin_switch_body = 0;

namespace {

inline bool switch_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What a word reads as, for the comparisons.
enum : uint8_t {
    kArmFloat = 1,    // isfloat
    kArmInteger = 2,  // isinteger
    kArmDefault = 4,  // the word "default", in any case
    kArmDash = 8,     // the word "-"
};

// What a text reads as as a number.
uint8_t arm_number_kind(const char* text) {
    return (uint8_t)((isfloat(text) ? kArmFloat : 0) | (isinteger(text) ? kArmInteger : 0));
}

// What a word of a body reads as.
uint8_t arm_kind_of(const char* text) {
    return (uint8_t)(arm_number_kind(text) | (strcasecmp(text, "default") == 0 ? kArmDefault : 0) |
                     (strcmp(text, "-") == 0 ? kArmDash : 0));
}

// Numbers compare as numbers in every mode; other texts as the flags say
// (kinds: what each text reads as, arm_number_kind).
bool arm_texts_match(const char* pattern, uint8_t pattern_kind, const char* value, uint8_t value_kind, bool glob,
                     bool nocase) {
    if ((pattern_kind | value_kind) & kArmFloat) return oxlinLeadingNumber(pattern) == oxlinLeadingNumber(value);
    if (pattern_kind & value_kind & kArmInteger) return oxlinLeadingWide(pattern) == oxlinLeadingWide(value);
    if (glob) return wildcmp(value, pattern, (int16_t)nocase) != 0;
    if (nocase) return strcasecmp(pattern, value) == 0;
    return strcmp(pattern, value) == 0;
}

// What the walk of the arms chose.
enum : int8_t {
    kChoseArm,        // the arm matched: its body runs
    kChoseDefault,    // the last arm is the default, reached without a match
    kChoseMisplaced,  // a default arm before the last one
    kChoseNone,       // no arm matched and there is no default
    kChoseFailed,     // a pattern's expression failed
};

struct ArmChoice {
    int8_t what;  // kChose...
    int32_t arm;  // kChoseArm, kChoseDefault: the pattern's word index
    int code;     // kChoseFailed: the expression's code
};

// The arms in order, as the rules match them. A pair whose body is "-" falls
// through: when its pattern is the value, the value stands in for the next
// pattern.
// A pattern matches only while the interpreter's last code is 0 (which an
// -eval pattern's expression sets); unfailed: taken as 0 throughout.
[[gnu::noinline]] ArmChoice walk_arms(OxlinInterp* interp, bool unfailed, const OxlinSwitchMode& mode,
                                      const char* value, const char* const* pairs, size_t pair_words,
                                      const OxlinSwitchBody* body) {
    size_t replaced = SIZE_MAX;
    bool matched = false;
    int value_kind = -1;  // what the value reads as, once needed
    for (size_t i = 0; i < pair_words; i += 2) {
        const char* pattern = i == replaced ? value : pairs[i];
        const char* arm_body = pairs[i + 1];
        bool last = i + 2 >= pair_words;
        // A pattern of the body (not the value put in its place) is known.
        bool known = body && i != replaced;
        bool dash = body ? (body->kinds[i + 1] & kArmDash) != 0 : strcmp(arm_body, "-") == 0;
        if (known ? (body->kinds[i] & kArmDefault) != 0 : strcasecmp(pattern, "default") == 0) {
            if (!last) return {kChoseMisplaced, -1, 0};
            return {kChoseDefault, (int32_t)i, 0};
        }

        const char* text = pattern;
        char* evaluated = nullptr;
        if (mode.glob) {
            // the pattern as written
        } else if (pattern[0] == '$' && pattern[1]) {
            OxlinVar* v = oxlinGetVar(interp, pattern + 1, -1);
            text = v && v->val ? v->val : "";
        } else if (dash) {
            // Falls through to the next pair: that pair's pattern becomes the value.
            if (strcmp(pattern, value) == 0 && !last) replaced = i + 2;
            continue;
        } else if (mode.eval) {
            int code = oxlinExpr(interp, pattern, &evaluated);
            if (code != OXLIN_OK) {
                free(evaluated);
                return {kChoseFailed, -1, code};
            }
            text = evaluated;
        }

        bool match = *text && (unfailed || interp->last_code == 0);
        if (match && !matched) {
            if (value_kind < 0) value_kind = arm_number_kind(value);
            uint8_t text_kind = known && text == pattern ? body->kinds[i] : arm_number_kind(text);
            match = arm_texts_match(text, text_kind, value, (uint8_t)value_kind, mode.glob, mode.nocase);
        }
        free(evaluated);
        if (!match) continue;
        if (dash) {
            matched = true;
            continue;
        }
        return {kChoseArm, (int32_t)i, 0};
    }
    return {kChoseNone, -1, 0};
}

// What an entry of the index stands for.
enum : uint8_t {
    kKeyText = 1,    // the first pattern of this text
    kKeyDashed = 2,  // the first pattern of this text whose body is "-"
    kKeyNumber = 3,  // the first integer pattern of this value whose body is no "-"
    kKeyFolded = 4,  // the first pattern of this text in lower case whose body is no "-"
};

// The longest value -nocase finds through the index.
constexpr size_t kLongestFolded = 128;

// The text with its ASCII capitals in lower case, as strcasecmp compares.
void fold_text(char* out, const char* text, size_t n) {
    for (size_t i = 0; i < n; i++) {
        char c = text[i];
        out[i] = c >= 'A' && c <= 'Z' ? (char)(c + 32) : c;
    }
}

// A text key's hash, of a few of its bytes and its length: texts that share
// them only probe further.
inline uint64_t key_text_hash(uint8_t tag, const char* text, size_t n) {
    uint64_t a, b;
    if (n >= 8) {
        memcpy(&a, text, 8);
        memcpy(&b, text + n - 8, 8);
    } else if (n >= 4) {
        uint32_t x, y;
        memcpy(&x, text, 4);
        memcpy(&y, text + n - 4, 4);
        a = x;
        b = y;
    } else {
        a = n ? (unsigned char)text[0] | (unsigned char)text[n / 2] << 8 | (unsigned char)text[n - 1] << 16 : 0;
        b = 0;
    }
    uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ ((n << 8 | tag) * 0x165667B19E3779F9ull);
    return (h ^ (h >> 31)) | 1;  // 0 marks a free entry
}

inline uint64_t key_number_hash(int64_t value) {
    uint64_t h = ((uint64_t)value ^ kKeyNumber) * 0x9E3779B97F4A7C15ull;
    return (h ^ (h >> 29)) | 1;
}

// The n bytes of a and b are the same: a short text compared in words.
inline bool same_key_text(const char* a, const char* b, size_t n) {
    if (n >= 8 && n <= 16) {
        uint64_t a0, a1, b0, b1;
        memcpy(&a0, a, 8);
        memcpy(&a1, a + n - 8, 8);
        memcpy(&b0, b, 8);
        memcpy(&b1, b + n - 8, 8);
        return a0 == b0 && a1 == b1;
    }
    if (n >= 4 && n < 8) {
        uint32_t a0, a1, b0, b1;
        memcpy(&a0, a, 4);
        memcpy(&a1, a + n - 4, 4);
        memcpy(&b0, b, 4);
        memcpy(&b1, b + n - 4, 4);
        return a0 == b0 && a1 == b1;
    }
    if (n < 4) {
        for (size_t i = 0; i < n; i++)
            if (a[i] != b[i]) return false;
        return true;
    }
    return memcmp(a, b, n) == 0;
}

// The arm of the entry for the key, or -1.
[[gnu::always_inline]] inline int32_t find_key(const std::vector<OxlinSwitchKey>& index, uint8_t tag, const char* text,
                                               size_t n, int64_t number) {
    uint64_t h = text ? key_text_hash(tag, text, n) : key_number_hash(number);
    size_t mask = index.size() - 1;
    for (size_t at = h & mask;; at = (at + 1) & mask) {
        const OxlinSwitchKey& k = index[at];
        if (k.hash == 0) return -1;
        if (k.hash != h || k.tag != tag) continue;
        if (!text) {
            if (k.number == number) return k.arm;
        } else if (k.length == n && same_key_text(k.text, text, n)) {
            return k.arm;
        }
    }
}

// Adds an entry unless the key has one (an earlier pattern's).
void add_key(std::vector<OxlinSwitchKey>& index, uint8_t tag, const char* text, size_t n, int64_t number,
             int32_t arm) {
    if (find_key(index, tag, text, n, number) >= 0) return;
    uint64_t h = text ? key_text_hash(tag, text, n) : key_number_hash(number);
    size_t mask = index.size() - 1;
    size_t at = h & mask;
    while (index[at].hash != 0) at = (at + 1) & mask;
    OxlinSwitchKey& k = index[at];
    k.hash = h;
    if (text) k.text = text;
    else k.number = number;
    k.length = (uint32_t)n;
    k.arm = arm;
    k.tag = tag;
}

// The index of a body's patterns, when the walk of every value the index
// answers must find the arm it names: no pattern is a decimal with a point
// (compared as numbers with any value) or a variable's, and a default is
// only the last. Made whole or not at all (none when memory runs out).
void index_patterns(OxlinSwitchBody& b) noexcept {
    size_t n = b.words.size();
    if (n < 2 || n % 2 != 0) return;
    size_t keys = 0;
    for (size_t i = 0; i < n; i += 2) {
        const std::string& p = b.words[i];
        if ((b.kinds[i] & kArmFloat) || (p[0] == '$' && p[1]) || ((b.kinds[i] & kArmDefault) && i + 2 < n))
            return;
        keys += 3;
    }
    size_t size = 4;
    while (size < 2 * keys) size *= 2;
    try {
        std::vector<OxlinSwitchKey> index(size, OxlinSwitchKey{});
        std::vector<std::string> folded(n / 2);
        bool dashed = false;
        for (size_t i = 0; i < n; i += 2) {
            const std::string& p = b.words[i];
            // A default is reached when nothing matched; an empty pattern never matches.
            if ((b.kinds[i] & kArmDefault) || p.empty()) continue;
            add_key(index, kKeyText, p.data(), p.size(), 0, (int32_t)i);
            if (b.kinds[i + 1] & kArmDash) {
                add_key(index, kKeyDashed, p.data(), p.size(), 0, (int32_t)i);
                dashed = true;
                continue;
            }
            if (b.kinds[i] & kArmInteger)
                add_key(index, kKeyNumber, nullptr, 0, oxlinLeadingWide(p.c_str()), (int32_t)i);
            std::string& f = folded[i / 2];
            f.resize(p.size());
            fold_text(&f[0], p.data(), p.size());
            add_key(index, kKeyFolded, f.data(), f.size(), 0, (int32_t)i);
        }
        // The strings stay where they are: the keys' texts still point into them.
        b.folded.swap(folded);
        b.index.swap(index);
        b.dashed = dashed;
    } catch (...) {
        // No index: the walk answers.
    }
}

// The first of two arms found (-1: none).
inline int32_t first_arm(int32_t a, int32_t b) { return a < 0 || (b >= 0 && b < a) ? b : a; }

// The choice the index gives for the value, as the walk would make it, for
// exact matching in any case or not; false when the walk must make it. The
// value is one the rules compare as a text (it reads as no number) or as an
// integer; a value the walk reads otherwise is left to it: an empty one, one
// beginning with "$" (which a pattern falling through to would read as a
// variable), a decimal with a point. A pattern whose body is "-" matches only
// its own text, in any mode.
[[gnu::always_inline]] inline bool indexed_choice(const OxlinInterp* interp, const OxlinSwitchMode& mode,
                                                  const char* value, size_t n, const OxlinSwitchBody* body,
                                                  ArmChoice& choice) {
    if (!body || body->index.empty() || mode.glob || mode.eval || interp->last_code != 0) return false;
    unsigned char c = (unsigned char)value[0];
    if (c == 0 || c == '$') return false;
    bool integer = false;
    int64_t number = 0;  // an integer's value
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) {
        // A plain decimal is an integer and no decimal with a point.
        integer = oxlinPlainDecimal(value, &number);
        if (!integer) {
            uint8_t kind = arm_number_kind(value);
            if (kind & kArmFloat) return false;
            integer = (kind & kArmInteger) != 0;
            if (integer) number = oxlinLeadingWide(value);
        }
    }
    int32_t arm;
    const std::vector<OxlinSwitchKey>& index = body->index;
    if (integer) {
        // Another integer pattern matches by its number.
        arm = first_arm(body->dashed ? find_key(index, kKeyDashed, value, n, 0) : -1,
                        find_key(index, kKeyNumber, nullptr, 0, number));
    } else if (!mode.nocase) {
        // Every comparison is of texts.
        arm = find_key(index, kKeyText, value, n, 0);
    } else {
        // Another pattern matches in any case.
        if (n > kLongestFolded) return false;
        char folded[kLongestFolded];
        fold_text(folded, value, n);
        arm = first_arm(body->dashed ? find_key(index, kKeyDashed, value, n, 0) : -1,
                        find_key(index, kKeyFolded, folded, n, 0));
    }
    size_t pair_words = body->texts.size();
    if (arm < 0) {
        // Nothing matched: the last arm runs when it is the default.
        bool fallback = body->kinds[pair_words - 2] & kArmDefault;
        choice = {fallback ? kChoseDefault : kChoseNone, fallback ? (int32_t)(pair_words - 2) : -1, 0};
        return true;
    }
    // The value stands in for the pattern after each that falls through.
    while (body->kinds[arm + 1] & kArmDash) {
        if ((size_t)arm + 2 >= pair_words) {
            choice = {kChoseNone, -1, 0};
            return true;
        }
        arm += 2;
    }
    choice = {kChoseArm, arm, 0};
    return true;
}

// A value beginning with a letter or "_" reads as no number and begins with
// no "$".
inline bool word_start(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// indexed_choice for such a value in exact matching as written, the common
// case, with nothing else to tell apart.
[[gnu::always_inline]] inline ArmChoice text_choice(const OxlinSwitchBody& b, const char* value, size_t n) {
    int32_t arm = find_key(b.index, kKeyText, value, n, 0);
    size_t pair_words = b.texts.size();
    if (arm < 0) {
        bool fallback = b.kinds[pair_words - 2] & kArmDefault;
        return {fallback ? kChoseDefault : kChoseNone, fallback ? (int32_t)(pair_words - 2) : -1, 0};
    }
    while (b.kinds[arm + 1] & kArmDash) {
        if ((size_t)arm + 2 >= pair_words) return {kChoseNone, -1, 0};
        arm += 2;
    }
    return {kChoseArm, arm, 0};
}

// The values of one byte a body's index answers before byte_arms is made.
constexpr uint32_t kByteRunsBeforeTable = 8;

// byte_arms' entry of a choice: the arm's word index, -1 for none, -2 - the
// arm for the default.
inline int32_t byte_entry(const ArmChoice& c) {
    return c.what == kChoseArm ? c.arm : c.what == kChoseDefault ? -2 - c.arm : -1;
}
inline ArmChoice byte_choice(int32_t e) {
    if (e >= 0) return {kChoseArm, e, 0};
    if (e == -1) return {kChoseNone, -1, 0};
    return {kChoseDefault, -2 - e, 0};
}

// Makes byte_arms of a body with an index: the walk's choice for every value
// of one byte, in exact matching as written (no pattern of the index reads
// a variable, and a value of one byte is none: the walk reads nothing
// else); false when memory runs out.
[[gnu::noinline, gnu::cold]] bool make_byte_arms(OxlinInterp* interp, const OxlinSwitchBody& body) {
    OxlinSwitchBody& b = const_cast<OxlinSwitchBody&>(body);  // byte_arms is worked out once, like the index
    try {
        std::vector<int32_t> arms(256, -1);
        OxlinSwitchMode exact;
        for (int c = 1; c < 256; c++) {
            char value[2] = {(char)c, 0};
            ArmChoice choice = walk_arms(interp, true, exact, value, b.texts.data(), b.texts.size(), &b);
            if (choice.what != kChoseArm && choice.what != kChoseDefault && choice.what != kChoseNone) return false;
            arms[(size_t)c] = byte_entry(choice);
        }
        b.byte_arms.swap(arms);
        return true;
    } catch (...) {
        return false;
    }
}

// The choice of the arm: the index's where it answers, else the walk's. The
// check build walks every time and stops when the index chose another arm.
[[gnu::always_inline]] inline ArmChoice choose_arm(OxlinInterp* interp, const OxlinSwitchMode& mode, const char* value,
                                                   size_t value_length, const char* const* pairs, size_t pair_words,
                                                   const OxlinSwitchBody* body) {
    ArmChoice choice;
    bool exact = body && !body->index.empty() && !mode.glob && !mode.eval && !mode.nocase && interp->last_code == 0;
    if (exact && value_length == 1 &&
        (!body->byte_arms.empty() || (++body->byte_runs == kByteRunsBeforeTable && make_byte_arms(interp, *body))))
        choice = byte_choice(body->byte_arms[(unsigned char)value[0]]);
    else if (exact && word_start((unsigned char)value[0]))
        choice = text_choice(*body, value, value_length);
    else if (!indexed_choice(interp, mode, value, value_length, body, choice))
        return walk_arms(interp, false, mode, value, pairs, pair_words, body);
#ifdef KESMOOR_CACHE_CHECK
    ArmChoice walked = walk_arms(interp, false, mode, value, pairs, pair_words, body);
    if (walked.what != choice.what || walked.arm != choice.arm) {
        std::string command = std::string("switch ") + value + " {" + (pair_words ? pairs[0] : "") + " ...}";
        oxlinCheckStop("switch's index of its patterns", command.c_str());
    }
#endif
    return choice;
}

// Runs the body of the matching pair (its compiled form, when known). When
// the body left no result, or a bracketed command in it ended with a code,
// the value is the result.
// owed, nesting: as oxlinRunSwitchArms has them.
[[gnu::always_inline]] inline int run_arm_body(OxlinInterp* interp, const char* body, OxlinScript* script,
                                               const char* value, size_t value_length, bool owed, int32_t nesting) {
    bool empty = body[0] == '{' && body[1] == '}' && body[2] == 0;
    if (owed && (empty || !oxlinEvalReplacesResult(script))) oxlinSetResult(interp, value, (int)value_length);
    int code = OXLIN_OK;
    if (empty) {
        // nothing runs
    } else if (script) {
        // A body whose commands run no script runs directly where its
        // evaluation would, from the first that refuses on the general road.
        code = -2;
        if (nesting >= 0 && nesting < OXLIN_MAX_EVAL_NESTING && script->all_direct == kDirectEmpty &&
            script->length > 0 && !_eval_budget.on) {
            // Only separators, as its evaluation runs them: the result is the
            // value (or empty), and a separator makes its kind 0.
            for (const OxlinCode* at = script->codes.data();; at++) {
                if (at->sep_before) interp->result_kind = 0;
                if (at->type == PT_EOF) break;
            }
            if (value_length == 1) oxlinSetCharResult(interp, value[0]);
            else if (*value) oxlinSetShortResult(interp, value, (uint32_t)value_length);
            else oxlinClearResult(interp);
            return OXLIN_OK;
        }
        if (nesting >= 0 && nesting < OXLIN_MAX_EVAL_NESTING) {
            code = oxlinRunOneForm(interp, script, nesting + 1);
            if (code == -2 && script->all_direct == kDirectPure) {
                OxlinCode* from = nullptr;
                code = oxlinRunDirectScript(interp, script, nesting + 1, &from);
                if (code < 0) code = oxlinEvalScriptFrom(interp, script, from);
            }
        }
        if (code < 0) code = oxlinEvalScript(interp, script);
    } else {
        code = oxlinEval(interp, body);
    }
    if ((interp->last_code != 0 || !interp->result || !*interp->result) && *value)
        oxlinSetShortResult(interp, value, (uint32_t)value_length);
    return code;
}

int no_matching_arm(OxlinInterp* interp, const char* value) {
    oxlinSetResult(interp, "", 0);
    oxlinReportError(interp, "switch: No matching case for '%s'. (Include a 'default' case)\r\n", value);
    return OXLIN_ERROR;
}

#ifdef KESMOOR_CACHE_CHECK
thread_local int32_t* g_arm_to = nullptr;  // where the next run writes the arm it chooses, or NULL
#endif

// The arm a choice runs, or -1.
inline int32_t arm_run(const ArmChoice& choice) {
    return choice.what == kChoseArm || choice.what == kChoseDefault ? choice.arm : -1;
}

}  // namespace

bool oxlinSwitchOption(const char* w, OxlinSwitchMode& mode) {
    if (strcmp(w, "--") == 0) return true;
    if (strcasecmp(w, "-glob") == 0) {
        mode.glob = true;
        mode.eval = false;
    } else if (strcasecmp(w, "-exact") == 0) {
        mode.glob = mode.eval = false;
    } else if (strcasecmp(w, "-nocase") == 0) {
        mode.nocase = true;
    } else if (strcasecmp(w, "-eval") == 0) {
        mode.eval = true;
        mode.glob = false;
    } else {
        return false;
    }
    return true;
}

void oxlinSplitSwitchText(const char* text, size_t length, int keepempty, std::vector<std::string>& words,
                          std::vector<int32_t>& starts) {
    // A word is read to its first NUL.
    const char* end = (const char*)memchr(text, 0, length);
    if (!end) end = text + length;
    const char* p = text;
    for (;;) {
        while (p < end && switch_white(*p)) p++;
        if (p >= end) break;
        std::string w;
        int32_t at = -1;
        if (*p == '{') {
            const char* q = p + 1;
            for (int depth = 1; q < end; q++) {
                if (*q == '{') depth++;
                else if (*q == '}' && --depth == 0) break;
            }
            w.assign(p + 1, (size_t)(q - p - 1));
            at = (int32_t)(p + 1 - text);
            p = q < end ? q + 1 : q;
        } else if (*p == '"') {
            const char* q = p + 1;
            while (q < end && !(*q == '"' && q[-1] != '\\')) q++;
            w.assign(p + 1, (size_t)(q - p - 1));
            p = q < end ? q + 1 : q;
            for (; p < end && !switch_white(*p); p++) {
                if (*p == '"' && (p + 1 == end || p[1] == ' ' || p[1] == '\t')) continue;
                w += *p;
            }
        } else if (*p == '[') {
            const char* q = p;
            for (int depth = 0; q < end; q++) {
                if (*q == '[') depth++;
                else if (*q == ']' && --depth == 0) {
                    q++;
                    break;
                }
            }
            w.assign(p, (size_t)(q - p));
            for (p = q; p < end && !switch_white(*p); p++) w += *p;
        } else {
            const char* q = p;
            while (q < end && !switch_white(*q)) q++;
            w.assign(p, (size_t)(q - p));
            p = q;
        }
        if (w.empty() && keepempty) {
            w = "{}";
            at = -1;
        }
        words.push_back(std::move(w));
        starts.push_back(at);
    }
}

OxlinSwitchBody* oxlinMakeSwitchBody(std::vector<std::string>&& words, bool kept) {
    try {
        std::unique_ptr<OxlinSwitchBody> b(new OxlinSwitchBody);
        b->kind = &oxlin_switch_body;
        b->words = std::move(words);
        b->scripts.assign(b->words.size(), nullptr);
        for (const std::string& w : b->words) {
            b->kinds.push_back(arm_kind_of(w.c_str()));
            b->texts.push_back(w.c_str());
        }
        if (kept) index_patterns(*b);
        return b.release();
    } catch (...) {
        return nullptr;
    }
}

OxlinSwitchBody* oxlinSwitchBodyOf(OxlinInterp* interp, const char* body, std::unique_ptr<OxlinSwitchBody>& owned) {
    if (OxlinWordForm* kept = oxlinWordForm(interp, body, &oxlin_switch_body)) {
#ifdef KESMOOR_CACHE_CHECK
        // The check build: the kept words are the body's words split now.
        std::vector<std::string> words;
        std::vector<int32_t> starts;
        oxlinSplitSwitchText(body, strlen(body), 1, words, starts);
        if (words != ((OxlinSwitchBody*)kept)->words) oxlinCheckStop("switch's body split once and kept", body);
#endif
        return (OxlinSwitchBody*)kept;
    }
    std::vector<std::string> words;
    std::vector<int32_t> starts;
    oxlinSplitSwitchText(body, strlen(body), 1, words, starts);
    owned.reset(oxlinMakeSwitchBody(std::move(words), false));
    if (!owned) throw std::bad_alloc();
    OxlinSwitchBody* split = owned.get();
    if (oxlinKeepWordForm(interp, body, split)) {
        owned.release();
        index_patterns(*split);  // only a body kept is worth its index
        for (size_t i = 1; i < starts.size(); i += 2)
            if (starts[i] >= 0)
                split->scripts[i] = oxlinWordPartScript(interp, body, (size_t)starts[i], split->words[i].size());
    }
    return split;
}

int oxlinRunSwitchArms(OxlinInterp* interp, const char* command, const OxlinSwitchMode& mode, const char* value,
                       size_t value_length, const char* const* pairs, size_t pair_words, const OxlinSwitchBody* body,
                       bool owed, int32_t nesting) {
#ifdef KESMOOR_CACHE_CHECK
    int32_t* arm_to = g_arm_to;
    g_arm_to = nullptr;
    if (arm_to) *arm_to = -1;
#endif
    if (pair_words % 2 != 0) {
        if (owed) oxlinSetResult(interp, value, (int)value_length);
        oxlinReportError(interp, "%s: Error: Odd number of switch argument pairs (%li)\r\n", command,
                         (int32_t)pair_words);
        return OXLIN_ERROR;
    }
    if (pair_words == 0) return no_matching_arm(interp, value);
    ArmChoice choice = choose_arm(interp, mode, value, value_length, pairs, pair_words, body);
#ifdef KESMOOR_CACHE_CHECK
    if (arm_to) *arm_to = arm_run(choice);
#endif
    switch (choice.what) {
    case kChoseArm:
        // A return in the body leaves the procedure, as it does from if.
        return run_arm_body(interp, pairs[choice.arm + 1], body ? body->scripts[choice.arm + 1] : nullptr, value,
                            value_length, owed, nesting);
    case kChoseDefault: {
        const char* b = pairs[choice.arm + 1];
        if (!*b || strcmp(b, "{}") == 0) {
            oxlinSetResult(interp, "", 0);
            return OXLIN_OK;
        }
        return run_arm_body(interp, b, body ? body->scripts[choice.arm + 1] : nullptr, value, value_length, owed,
                            nesting);
    }
    case kChoseMisplaced:
        oxlinSetResult(interp, "", 0);
        oxlinReportError(interp, "switch: default statement must appear last\n");
        return OXLIN_ERROR;
    case kChoseFailed:
        if (owed) oxlinSetResult(interp, value, (int)value_length);
        return choice.code;
    default:
        return no_matching_arm(interp, value);
    }
}

#ifdef KESMOOR_CACHE_CHECK
int32_t oxlinPredictSwitchArm(OxlinInterp* interp, const OxlinSwitchMode& mode, const char* value,
                              const char* const* pairs, size_t pair_words, const OxlinSwitchBody* body) {
    if (pair_words % 2 != 0 || pair_words == 0) return -1;
    return arm_run(choose_arm(interp, mode, value, strlen(value), pairs, pair_words, body));
}

void oxlinSwitchArmTo(int32_t* out) { g_arm_to = out; }
#endif
