// Core only: the words of the command being assembled, which the evaluator
// hands to its handler, and the loans among them (interp/wordloan.h).
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "incw/copybytes.h"
#include "interp/dicttext.h"
#include "interp/interp.h"
#include "interp/eval/scriptcode.h"
#include "interp/eval/cachecheck.h"
#include "interp/wordloan.h"


// The words of the command being assembled, kept NUL-separated in one buffer
// that is kept for the next command, so assembling a command allocates
// nothing once the buffers have grown. A short command fits the record's own
// arrays: every evaluation depth keeps one record, and a deep recursion
// keeps thousands, so the record is kept small: the own arrays hold what
// the commands of a recursion's bracketed calls take (a command word and
// two short numbers), and a depth with more words grows once.
//
// A word that is a plain variable's value may borrow the variable's own
// text (interp/wordloan.h): any value, when the command word's slot already
// shows a command that reads lent words; a long one, when the command is not
// known yet. Once the handler is known the evaluator keeps the loans, for a
// command marked to take them, or copies the words in. So may a long braced
// literal borrow the script's own text, which a NUL ends while a handler
// marked to take it (interp/script.h) runs. A dictionary variable's word may
// borrow its kept text, or stand for that text not made yet (interp/wordloan.h).
struct OxlinWords {
    static constexpr uint32_t k_own_words = 3;    // words the own arrays hold
    static constexpr uint32_t k_own_bytes = 32;   // bytes of the own buffer
    static constexpr size_t k_loan_least = 256;   // bytes of the shortest value worth borrowing for a
                                                  // command not known yet (it may take copies)
    static constexpr size_t k_loan_never = SIZE_MAX;  // the least for a command that takes copies

    char* buf;                   // the words, each ended by a NUL (own_buf or heap)
    char** argv;                 // the word vector handed to a handler (one more entry: NULL),
                                 // kept pointing into buf as it grows (own_argv or heap)
    OxlinCode* first = nullptr;     // a command of the short road: its first code (word i came from
                                    // code first + i); else NULL
    OxlinScript* script = nullptr;  // the script whose codes those are
    OxlinInterp* owner = nullptr;   // the interpreter whose evaluation uses them
    std::string* work = nullptr;    // a piece worked out before it joins the words (made at its
                                    // first use: most depths never need one), or NULL
    uint32_t len = 0;            // bytes used in buf
    uint32_t room;               // bytes of buf
    uint32_t n = 0;              // words
    uint32_t most;               // words argv has room for (and one more entry)
    uint32_t sourced = 0;        // bit i: word i is a copy of the literal braced code first + i
                                 // (words 0 to 31)
    uint32_t borrowed = 0;       // bit i: argv[i] is a variable's own text, not in buf (words 0 to 31)
    uint32_t from_text = 0;      // bit i: of those, argv[i] is the script's own text of the braced
                                 // literal first + i, NUL-ended only while its handler runs
    int32_t saved_start = 0;     // while such words are lent: the span the script had lent before
    int32_t saved_end = -1;      // (OxlinScript::lent_start and lent_end), put back after
    bool text_ended = false;     // whether NULs end those words in the script's text now
    uint32_t unmade = 0;         // bit i: argv[i] stands for a dictionary's text not made yet: it is
                                 // the stand-in of what the dictionary's variable keeps
                                 // (OxlinDictKept); borrowed too (words 2 to 31; interp/wordloan.h)
    uint32_t lent = 0;           // bytes the borrowed words would take in buf (NULs counted)
#ifdef KESMOOR_CACHE_CHECK
    uint32_t lent_size[32];      // the check build: each borrowed word's bytes (its NUL not counted)
    uint64_t lent_hash[32];      // and its text's hash when it was borrowed
    uint32_t lent_generation[32];  // and its variable's generation then
#endif
    char* own_argv[k_own_words + 1];        // argv while the words are few
    char own_buf[k_own_bytes];              // buf while the words are short

    OxlinWords() : buf(own_buf), argv(own_argv), room(k_own_bytes), most(k_own_words) {}
    OxlinWords(const OxlinWords&) = delete;
    OxlinWords& operator=(const OxlinWords&) = delete;
    ~OxlinWords() {
        if (buf != own_buf) free(buf);
        if (argv != own_argv) free(argv);
        delete work;
    }
    // The piece being worked out, made at its first use.
    [[gnu::noinline]] std::string& piece() {
        if (!work) work = new std::string;
        return *work;
    }
    void clear() {
        len = 0;
        n = 0;
        sourced = 0;
        first = nullptr;
        borrowed = 0;
        unmade = 0;
        from_text = 0;
        lent = 0;
    }
    bool empty() const { return n == 0; }
    int count() const { return (int)n; }
    // Makes room for more bytes and for one more word.
    [[gnu::noinline]] void grow(size_t more) {
        if (n == most) {
            uint32_t want = most * 2;
            char** av = (char**)malloc((want + 1) * sizeof *argv);
            if (!av) throw std::bad_alloc();
            memcpy(av, argv, n * sizeof *argv);
            if (argv != own_argv) free(argv);
            argv = av;
            most = want;
        }
        grow_bytes(more);
    }
    // Makes room for more bytes.
    void grow_bytes(size_t more) {
        if (len + more <= room) return;
        size_t want = (size_t)room * 2;
        if (want < len + more) want = len + more;
        char* grown = (char*)malloc(want);
        if (!grown) throw std::bad_alloc();
        memcpy(grown, buf, len);
        for (uint32_t i = 0; i < n; i++)  // the words moved, the borrowed ones aside
            if (i >= 32 || !(borrowed & (1u << i))) argv[i] = grown + (argv[i] - buf);
        if (buf != own_buf) free(buf);
        buf = grown;
        room = (uint32_t)want;
    }
    [[gnu::always_inline]] void add(const char* s, size_t size) {
        if (n == most || len + size + 1 > room) grow(size + 1);
        uint32_t at = len, end = len + (uint32_t)size;
        char* b = buf;
        argv[n++] = b + at;
        len = end + 1;
        oxlinCopyBytes(b + at, s, size);
        b[end] = 0;
    }
    [[gnu::always_inline]] void append(const char* s, size_t size) {
        if (n == 0) {
            add(s, size);
            return;
        }
        if (len + size > room) grow(size);
        uint32_t at = len - 1, end = at + (uint32_t)size;  // over the last word's NUL
        char* b = buf;
        len = end + 1;
        oxlinCopyBytes(b + at, s, size);
        b[end] = 0;
    }
    // Whether a word of size bytes may borrow now: one of least bytes or
    // more, neither the command word nor past word 31.
    bool may_borrow(size_t size, size_t least) const {
        return size >= least && n > 0 && n < 32 && size < UINT32_MAX / 4;
    }
    // Puts in a word that borrows v's value text (size bytes, NUL-ended: its
    // length, which v keeps from now on) instead of a copy.
    void borrow(OxlinVar* v, size_t size) {
        if (n == most) grow(0);
        if (v->length_stamp != v->generation + 1) {
            // Only the length is new: the integer kept beside it stays.
            v->text_length = (uint32_t)size;
            v->length_stamp = v->generation + 1;
        }
#ifdef KESMOOR_CACHE_CHECK
        lent_size[n] = (uint32_t)size;
        lent_hash[n] = text_hash(v->val, size);
        lent_generation[n] = v->generation;
#endif
        borrowed |= 1u << n;
        lent += (uint32_t)size + 1;
        argv[n++] = v->val;
    }
    // Puts in a word that borrows the script's text of a braced literal
    // (size bytes, followed by its closing brace) instead of a copy.
    void borrow_text(const char* text, size_t size) {
        if (n == most) grow(0);
#ifdef KESMOOR_CACHE_CHECK
        lent_size[n] = (uint32_t)size;
        lent_generation[n] = 0;
#endif
        from_text |= 1u << n;
        borrowed |= 1u << n;
        lent += (uint32_t)size + 1;
        argv[n++] = (char*)text;
    }
    // Puts in a word that borrows a dictionary variable's kept text (size
    // bytes, NUL-ended) instead of a copy.
    void borrow_dict_text(OxlinVar* v, const char* text, size_t size) {
        if (n == most) grow(0);
#ifdef KESMOOR_CACHE_CHECK
        lent_size[n] = (uint32_t)size;
        lent_hash[n] = text_hash(text, size);
        lent_generation[n] = v->generation;
#else
        (void)v;
#endif
        borrowed |= 1u << n;
        lent += (uint32_t)size + 1;
        argv[n++] = (char*)text;
    }
    // Puts in a word that stands for a dictionary variable's text, not made
    // yet: the stand-in of what the variable keeps (word 2 to 31).
    void borrow_unmade(OxlinDictKept* kept) {
        if (n == most) grow(0);
#ifdef KESMOOR_CACHE_CHECK
        lent_size[n] = 0;
        lent_hash[n] = text_hash(kept->stand_in, 0);
        lent_generation[n] = kept->owner->generation;
#endif
        borrowed |= 1u << n;
        unmade |= 1u << n;
        lent += 1;
        argv[n++] = kept->stand_in;
        _unmade_words = true;
    }
    // Makes the text of every word that stands for one not made yet, in its
    // place (interp/eval/wordloan.cpp).
    void make_unmade();
    // Ends the words borrowed from the script's text with NULs, for a handler
    // that takes them: answers false, changing nothing, when another lent
    // word of the text lies inside their span (the same text run deeper
    // again), which they would then hold a NUL of. The lent words of a text
    // stay nested, each inside the one lent before it.
    bool end_text_words() {
        OxlinScript* outer = script->outer;
        char* base = (char*)outer->text;  // the outermost script's own copy
        int32_t from = INT32_MAX, to = -1;
        for (uint32_t m = from_text; m; m &= m - 1) {
            uint32_t i = (uint32_t)__builtin_ctz(m);
            int32_t at = (int32_t)(argv[i] - base), end = at + first[i].length;
            if (base[end] != '}') return false;
            if (at < from) from = at;
            if (end > to) to = end;
        }
        if (outer->lent_end >= 0 && !(from >= outer->lent_start && to < outer->lent_end)) return false;
        saved_start = outer->lent_start;
        saved_end = outer->lent_end;
        outer->lent_start = from;
        outer->lent_end = to;
        text_ended = true;
        for (uint32_t m = from_text; m; m &= m - 1) {
            uint32_t i = (uint32_t)__builtin_ctz(m);
            argv[i][first[i].length] = 0;
#ifdef KESMOOR_CACHE_CHECK
            lent_hash[i] = loan_hash(i);
#endif
        }
        return true;
    }
    // Puts back the closing braces of the words lent from the script's text.
    void restore_text_words() {
        if (!text_ended) return;
        for (uint32_t m = from_text; m; m &= m - 1) argv[__builtin_ctz(m)][first[__builtin_ctz(m)].length] = '}';
        script->outer->lent_start = saved_start;
        script->outer->lent_end = saved_end;
        text_ended = false;
    }
    // Copies the borrowed words into buf where they stand among the others,
    // which move up to make room; argv keeps its place. A word is copied to
    // its first NUL: a handler sees no further.
    [[gnu::noinline]] void copy_borrowed() {
        if (unmade) make_unmade();
        restore_text_words();  // the script's text whole again first
        uint32_t size[32];  // each borrowed word's bytes (its NUL not counted)
        size_t more = 0;
        for (uint32_t i = 0; i < n && i < 32; i++)
            if (borrowed & (1u << i))
                more += (size[i] = (from_text & (1u << i)) ? (uint32_t)first[i].length : (uint32_t)strlen(argv[i])) + 1;
        grow_bytes(more);
        char* to = buf + len + more;  // the start of the word placed last
        uint32_t from = len;          // the end of the next word of buf to move
        for (uint32_t i = n; i-- > 0;) {
            if (i < 32 && (borrowed & (1u << i))) {
                to -= size[i] + 1;
                memcpy(to, argv[i], size[i]);
                to[size[i]] = 0;
            } else {
                uint32_t at = (uint32_t)(argv[i] - buf);
                to -= from - at;
                memmove(to, argv[i], from - at);
                from = at;
            }
            argv[i] = to;
        }
        len += (uint32_t)more;
        lent = 0;
        borrowed = 0;
        from_text = 0;
    }
#ifdef KESMOOR_CACHE_CHECK
    static uint64_t text_hash(const char* text, size_t size) {
        uint64_t h = 1469598103934665603ull;
        for (size_t i = 0; i <= size; i++) h = (h ^ (unsigned char)text[i]) * 1099511628211ull;
        return h;
    }
    // A word lent from the script's text is hashed by its ends only: a nest
    // of such words lends each level the text of all the levels inside it,
    // and hashing each whole would cost the square of the nest's depth.
    static uint64_t lent_text_hash(const char* text, size_t size) {
        constexpr size_t k_ends = 128;  // bytes hashed at each end of a long word
        if (size <= 2 * k_ends) return text_hash(text, size);
        return text_hash(text, k_ends) * 31 + text_hash(text + size - k_ends, k_ends) + size;
    }
    // The hash of the lent word i as it was taken.
    uint64_t loan_hash(uint32_t i) const {
        return (from_text & (1u << i)) ? lent_text_hash(argv[i], lent_size[i]) : text_hash(argv[i], lent_size[i]);
    }
    // The check build: stops when a handler changed a word it borrowed.
    void check_borrowed() const {
        for (uint32_t i = 0; i < n && i < 32; i++)
            if ((borrowed & (1u << i)) && loan_hash(i) != lent_hash[i])
                oxlinCacheMismatch(owner, "a borrowed word",
                                   first ? oxlinCommandText(script, first) : oxlinWordsText((int)n, argv),
                                   "word %u, lent from a variable's value or the script's text (%u bytes), was changed by its "
                                   "handler: "
                                   "it reads %s",
                                   i, lent_size[i], oxlinQuotedText(argv[i]).c_str());
    }
    // The check build, before the handler runs: each borrowed word is what
    // the text road would have made of its variable reference, the value a
    // fresh lookup finds, its length and generation those of the loan.
    void check_lent(OxlinInterp* interp) const;
#else
    void check_borrowed() const {}
    void check_lent(OxlinInterp*) const {}
#endif
    char** vector() {
        argv[n] = nullptr;
        return argv;
    }
};


// The words of the command whose handler the evaluator runs innermost, of
// whichever interpreter (their owner); NULL when none runs.
OxlinWords* oxlinRunningWords();
