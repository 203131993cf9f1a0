// Fuzz target: the tokenizer and the four list splitters, with the round
// trip of the general splitter: elements free of braces, double quotes,
// backslashes, CR and LF (empty ones too) come back unchanged from
// oxlinMergeList and a new split.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/strings.h"
#include "interp/listtext.h"
#include "interp/text/tokenizer.h"
#include "tests/fuzz/harness.h"

namespace {

// Prints only the text's length, not its bytes, then aborts so the fuzzer keeps the input as a
// crash.
[[noreturn]] void fail(const char* what, const std::string& text) {
    fprintf(stderr, "fuzz: %s, text of %zu characters\n", what, text.size());
    abort();
}

// Allows p to equal the end of the text, where its terminating NUL sits. A token ending there, or
// an empty token at the end, therefore counts as inside.
bool within(const char* p, const std::string& text) {
    return p >= text.c_str() && p <= text.c_str() + text.size();
}

// Every token lies inside the text, and the scan ends.
void tokenize(const std::string& text) {
    OxlinTokenizer t;
    oxlinTokenInit(&t, text.c_str());
    // The bound is four steps per character plus 16, for example 56 steps for a 10-character text.
    // Going past it is reported as a scan that does not end.
    size_t limit = 4 * text.size() + 16;
    for (size_t n = 0;; n++) {
        if (n > limit) fail("the tokenizer does not end", text);
        // A nonzero return ends the scan without a finding; only tokens that were actually
        // produced are checked.
        if (oxlinNextToken(&t) != 0) break;
        if (t.type == PT_EOF) break;
        // Tokens with a null start carry no span and are not checked.
        if (t.start && (!within(t.start, text) || !within(t.end, text) || t.end < t.start))
            fail("a token outside the text", text);
        if (t.type == PT_VAR && t.has_subscript &&
            (!within(t.sub_start, text) || !within(t.sub_end, text) || t.sub_len < 0))
            fail("a subscript outside the text", text);
    }
}

// A null element reads as an empty string, so splitters that give empty elements as null or as ""
// compare equal.
std::string element(char** elems, int i) { return elems[i] ? elems[i] : ""; }

struct Stretches {
    std::vector<std::string> texts;  // the elements handed out, in order
};

// Copies each stretch, because start points into the text being split.
void take_stretch(void* context, const char* start, size_t length) {
    static_cast<Stretches*>(context)->texts.emplace_back(start, length);
}

// The scanner, the one-block split and the split into a function hand out
// the elements of the splitters they stand in for.
void same_elements(const std::string& text) {
    const char* s = text.c_str();
    // Both settings of the keep flag are checked; the other splitters below take no such flag.
    for (int keep = 0; keep < 2; keep++) {
        char** elems = nullptr;
        int quoted = 0;
        int n = oxlinParseList(s, &elems, &quoted, 0, (int16_t)keep);
        OxlinListScan scan(s, (int16_t)keep);
        const char* start = nullptr;
        size_t length = 0;
        int i = 0;
        for (; scan.next(&start, &length); i++)
            if (i >= n || std::string(start, length) != element(elems, i))
                fail("the list scanner differs from oxlinParseList", text);
        if (i != n) fail("the list scanner counts differently", text);
        if (scan.quote_line_end() != (quoted != 0)) fail("the list scanner reports quotes differently", text);
        char** items = nullptr;
        char* block = nullptr;
        int quoted_block = 0;
        int m = oxlinParseListBlock(s, &items, &block, &quoted_block, (int16_t)keep);
        if (m != n || quoted_block != quoted) fail("oxlinParseListBlock differs from oxlinParseList", text);
        for (int k = 0; k < n; k++)
            if (std::string(items[k] ? items[k] : "") != element(elems, k))
                fail("oxlinParseListBlock differs from oxlinParseList", text);
        // items and block are freed as two separate allocations, while elems is freed by
        // strarrayfree with its count.
        free(items);
        free(block);
        strarrayfree(&elems, n);
    }
    char** elems = nullptr;
    int n = oxlinSplitList(s, &elems, 0, 0);
    Stretches got;
    if (oxlinSplitListEach(s, take_stretch, &got) != n || (int)got.texts.size() != n)
        fail("oxlinSplitListEach counts differently", text);
    for (int k = 0; k < n; k++)
        if (got.texts[(size_t)k] != element(elems, k)) fail("oxlinSplitListEach differs from oxlinSplitList", text);
    char** items = nullptr;
    char* block = nullptr;
    if (oxlinSplitListBlock(s, &items, &block) != n) fail("oxlinSplitListBlock counts differently", text);
    for (int k = 0; k < n; k++)
        if (std::string(items[k] ? items[k] : "") != element(elems, k))
            fail("oxlinSplitListBlock differs from oxlinSplitList", text);
    free(items);
    free(block);
    strarrayfree(&elems, n);
}

void splitters(const std::string& text) {
    const char* s = text.c_str();
    char** elems = nullptr;
    int n = oxlinSplitList(s, &elems, 0, 0);
    // With a null array and 1 as the third argument, the call only counts, and that count must
    // match the full split.
    if (oxlinSplitList(s, nullptr, 1, 0) != n) fail("oxlinSplitList counts differently", text);
    strarrayfree(&elems, n);
    for (int keep = 0; keep < 2; keep++) {
        int quoted = 0;
        n = oxlinParseList(s, &elems, &quoted, 0, (int16_t)keep);
        if (oxlinParseList(s, nullptr, nullptr, 1, (int16_t)keep) != n)
            fail("oxlinParseList counts differently", text);
        strarrayfree(&elems, n);
    }
    // oxlinListLength must agree with the counting parse run with keep set to 1.
    if (oxlinListLength(s) != oxlinParseList(s, nullptr, nullptr, 1, 1))
        fail("oxlinListLength differs from its splitter", text);
    same_elements(text);
    n = oxlinSplitListSimple(s, &elems, 0);
    if (oxlinSplitListSimple(s, nullptr, 1) != n) fail("oxlinSplitListSimple counts differently", text);
    strarrayfree(&elems, n);
    // oxlinSplitLines is only run and freed; its result is not compared, so only a crash in it
    // shows up.
    n = oxlinSplitLines(s, &elems);
    strarrayfree(&elems, n);
}

// The input's lines are the elements, stripped of what the property leaves out.
void round_trip(const std::string& text) {
    // Starts with one empty word and opens a new one at each newline, dropping the characters the
    // property excludes. For example, a text of a, an opening brace, a newline and b gives the
    // words a and b, and a lone newline gives two empty words.
    std::vector<std::string> words(1);
    for (char c : text) {
        if (c == '\n') words.emplace_back();
        else if (!strchr("{}\"\\\r", c)) words.back() += c;
    }
    std::vector<char*> argv;
    // Empty words are passed as null pointers, so the round trip also covers null entries being
    // merged as empty elements.
    for (std::string& w : words) argv.push_back(w.empty() ? nullptr : w.data());
    char* merged = oxlinMergeList(argv.data(), (int)argv.size(), 0);
    if (!merged) fail("oxlinMergeList gave nothing", text);
    char** elems = nullptr;
    int n = oxlinSplitList(merged, &elems, 0, 0);
    // The counts must match before any elements are compared, and element maps a null result to
    // the empty word.
    bool same = n == (int)words.size();
    for (int i = 0; same && i < n; i++) same = element(elems, i) == words[(size_t)i];
    strarrayfree(&elems, n);
    if (!same) {
        // The merged text is printed before it is freed, because fail shows only the input's
        // length.
        fprintf(stderr, "fuzz: merged text: %s\n", merged);
        free(merged);
        fail("the split of a merged list differs from its words", text);
    }
    free(merged);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz_text(data, size);
    // Runs the three checks in turn; any failure aborts before the later checks run.
    tokenize(text);
    splitters(text);
    round_trip(text);
    return 0;
}
