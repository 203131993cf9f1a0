/*
 * Checks the tokenizer against expected token streams, each scanned from a text copied into a heap
 * block of its exact size. `scan` steps `oxlinNextToken` until `PT_EOF` or an error, recording
 * each token's type and text and checking that `start`, `end` and `p` stay inside the block. The
 * tests cover fixed token streams, variable subscripts, where parse errors are reported, null
 * input and repeated ends, and random texts that must finish. `walk_nested` rescans each bracketed
 * command's text as a range, so a walk with an `OxlinBracketEnds` record can be compared with one
 * without.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "interp/text/tokenizer.h"

namespace {

// A token reduced to its type and text, with equality over both, so whole vectors can be compared
// with `EXPECT_EQ`.
struct Tok {
    int type;
    std::string text;
    bool operator==(const Tok& o) const { return type == o.type && text == o.text; }
};

// Prints the type's name from `_token_type_name` (indexed directly by `type`), then the text in
// quotes with CR, LF and tab spelled out. For example, an end of line over "\r\n" shows as the
// name followed by '\r\n', so failure messages stay on one line.
std::ostream& operator<<(std::ostream& os, const Tok& t) {
    std::string shown;
    for (char c : t.text) {
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (c == '\t')
            shown += "\\t";
        else
            shown += c;
    }
    return os << _token_type_name[t.type] << "'" << shown << "'";
}

// A text in a heap block of exactly its size, so that a read past its end
// shows under the address sanitizer.
struct ExactText {
    std::unique_ptr<char[]> buf;
    size_t len;
    // One byte more than the text holds, for the terminating NUL, which `memcpy` copies too; `len`
    // leaves it out, so `buf + len` points at the NUL.
    explicit ExactText(const std::string& s) : buf(new char[s.size() + 1]), len(s.size()) {
        memcpy(buf.get(), s.c_str(), s.size() + 1);
    }
};

struct Scan {
    std::vector<Tok> tokens;
    bool error = false;
    std::string error_at;  // the text from the error position on
};

// Tokens up to and including PT_EOF, or up to a parse error.
Scan scan(const std::string& s) {
    // The buffer lives only inside this call, so each token's text is copied into a `std::string`
    // before the buffer is freed.
    ExactText text(s);
    OxlinTokenizer t;
    oxlinTokenInit(&t, text.buf.get());
    Scan out;
    // The cap of 10000 tokens makes a scan that never reaches `PT_EOF` fail the test, with the
    // text reported below, instead of hanging.
    for (int guard = 0; guard < 10000; guard++) {
        if (oxlinNextToken(&t)) {
            out.error = true;
            // Copies from the error position up to the NUL, so tests can pin the place of an error
            // by its remaining text.
            out.error_at = t.start;
            return out;
        }
        EXPECT_LE(t.start, t.end);
        EXPECT_GE(t.start, text.buf.get());
        // `end` may equal `buf + len`, the position of the NUL, but never goes past it.
        EXPECT_LE(t.end, text.buf.get() + text.len);
        // `p` can be null, as for the closing command end; when it is set, `remaining` must count
        // exactly the bytes from `p` to the end of the text.
        if (t.p) {
            EXPECT_EQ(t.p + t.remaining, text.buf.get() + text.len);
        }
        // The token's text runs from `start` for `oxlinTokenLength` bytes, not up to `end`.
        out.tokens.push_back({t.type, std::string(t.start, (size_t)oxlinTokenLength(&t))});
        if (t.type == PT_EOF) return out;
    }
    ADD_FAILURE() << "no end of text for: " << s;
    return out;
}

Tok esc(const char* s) { return {PT_ESC, s}; }
Tok str(const char* s) { return {PT_STR, s}; }
Tok cmd(const char* s) { return {PT_CMD, s}; }
Tok var(const char* s) { return {PT_VAR, s}; }
// The separator defaults to one blank, and the end of line to empty text, which is what the
// closing end of the last command carries.
Tok sep(const char* s = " ") { return {PT_SEP, s}; }
Tok eol(const char* s = "") { return {PT_EOL, s}; }
const Tok eof{PT_EOF, ""};

struct TokenCase {
    const char* what;
    std::string text;
    std::vector<Tok> tokens;
};

}  // namespace

TEST(Tokenizer, TokenStreams) {
    // Every stream ends with an empty `eol()` and then `eof`, even for empty text, because the
    // last command is always closed before the end.
    const TokenCase cases[] = {
        {"empty text", "", {eol(), eof}},
        {"two commands on a line",
         "a b c;d e f",
         {esc("a"), sep(), esc("b"), sep(), esc("c"), eol(";"), esc("d"), sep(), esc("e"), sep(),
          esc("f"), eol(), eof}},
        {"line end run", "a \n\t b", {esc("a"), eol(" \n\t "), esc("b"), eol(), eof}},
        {"CR LF", "a\r\nb", {esc("a"), eol("\r\n"), esc("b"), eol(), eof}},
        {"blank before semicolon", "a ;b", {esc("a"), sep(), eol(";"), esc("b"), eol(), eof}},
        {"semicolon run", "a;; \n;b", {esc("a"), eol(";; \n;"), esc("b"), eol(), eof}},
        {"leading blanks follow the start", "  a", {eol("  "), esc("a"), eol(), eof}},
        {"comment at start", "# note\nputs x",
         {eol("\n"), esc("puts"), sep(), esc("x"), eol(), eof}},
        {"comment after a command end", "a\n  # c ; d\nb",
         {esc("a"), eol("\n  "), eol("\n"), esc("b"), eol(), eof}},
        {"comment to the end", "a;#x", {esc("a"), eol(";"), eol(), eof}},
        {"hash after a separator is a word", "puts #x", {esc("puts"), sep(), esc("#x"), eol(), eof}},
        {"empty braces", "{}", {str(""), eol(), eof}},
        {"empty quotes", "\"\"", {esc(""), eol(), eof}},
        {"nested braces", "{a {b c} d}", {str("a {b c} d"), eol(), eof}},
        {"brace with quoted close", "{a \"}\" b}", {str("a \"}\" b"), eol(), eof}},
        {"brace with escaped close", "{a\\}b}", {str("a\\}b"), eol(), eof}},
        {"adjacent braces", "{a}{b}", {str("a"), str("b"), eol(), eof}},
        {"brace inside a word", "x{a}", {esc("x{a}"), eol(), eof}},
        {"variable in quotes", "\"a $x b\"", {esc("a "), var("x"), esc(" b"), eol(), eof}},
        {"quotes keep blanks and semicolons", "\"a;b\nc\" d",
         {esc("a;b\nc"), sep(), esc("d"), eol(), eof}},
        {"adjacent quotes", "\"a\"\"b\"", {esc("a"), esc("b"), eol(), eof}},
        {"quote inside a word opens quoting", "$x\"a b\"",
         {var("x"), esc("\"a b"), eol(), eof}},
        {"quoted subscript keeps its quotes", "set a(\"b c\") 1",
         {esc("set"), sep(), esc("a(\"b c\""), esc(")"), sep(), esc("1"), eol(), eof}},
        {"dollar before a quote stays in the piece", "\"a$\"", {esc("a$"), eol(), eof}},
        {"lone dollar in quotes before the closing quote", "\"[x]$\" y",
         {esc(""), cmd("x"), str("$"), esc(""), sep(), esc("y"), eol(), eof}},
        {"word glued to a variable and a command", "a$x[b]c",
         {esc("a"), var("x"), cmd("b"), esc("c"), eol(), eof}},
        {"bracket before a quote stays in the piece", "a[\"", {esc("a[\""), eol(), eof}},
        {"escaped blank outside quotes", "a\\ b c", {esc("a\\ b"), sep(), esc("c"), eol(), eof}},
        {"escaped blank takes one more", "a\\ $x", {esc("a\\ $x"), eol(), eof}},
        {"escaped separators outside quotes", "a\\;b\\\nc", {esc("a\\;b\\\nc"), eol(), eof}},
        {"escaped dollar outside quotes", "\\$x", {esc("\\$x"), eol(), eof}},
        {"escaped quote in quotes", "\"a\\\"b\"", {esc("a\\\"b"), eol(), eof}},
        {"escaped dollar in quotes", "\"\\$x\"", {esc("\\$x"), eol(), eof}},
        {"ordinary backslash in quotes", "\"a\\qb\"", {esc("a\\qb"), eol(), eof}},
        {"backslash in quotes before a quote ends nothing", "\"a\\n\"", {esc("a\\n"), eol(), eof}},
        {"plain variable", "$abc_1.x", {var("abc_1.x"), eol(), eof}},
        {"variable with namespace", "$a::b $::c", {var("a::b"), sep(), var("::c"), eol(), eof}},
        {"three colons end the name", "$a:::b", {var("a"), esc(":::b"), eol(), eof}},
        {"one colon ends the name", "$a:b", {var("a"), esc(":b"), eol(), eof}},
        {"other characters end the name", "$a-b", {var("a"), esc("-b"), eol(), eof}},
        {"braced name keeps its braces", "${a b}x", {var("{a b}"), esc("x"), eol(), eof}},
        {"double reference", "$$x", {var("$x"), eol(), eof}},
        {"lone dollar", "$ x", {str("$"), sep(), esc("x"), eol(), eof}},
        {"lone dollar at the end", "a $", {esc("a"), sep(), str("$"), eol(), eof}},
        {"two lone dollars", "$$ ", {str("$"), str("$"), sep(), eol(), eof}},
        {"expansion before a variable", "{*}$x", {{PT_EXPAND, ""}, var("x"), eol(), eof}},
        {"expansion before braces", "{*}{a b}", {{PT_EXPAND, ""}, str("a b"), eol(), eof}},
        {"expansion before quotes", "{*}\"a b\"", {{PT_EXPAND, ""}, esc("a b"), eol(), eof}},
        {"expansion at the end", "{*}", {{PT_EXPAND, ""}, eol(), eof}},
        {"expansion inside a word is text", "x{*}y", {esc("x{*}y"), eol(), eof}},
        {"bracketed command", "[a [b] {]} c]d", {cmd("a [b] {]} c"), esc("d"), eol(), eof}},
        {"bracket in quotes", "\"a [b c] d\"", {esc("a "), cmd("b c"), esc(" d"), eol(), eof}},
        {"escaped bracket in a command", "[a \\] b]", {cmd("a \\] b"), eol(), eof}},
        {"quote in a command hides braces, not brackets", "[a \"{\" ]b]",
         {cmd("a \"{\" "), esc("b]"), eol(), eof}},
        {"close brace never below zero in a command", "[a } [b] ]", {cmd("a } [b] "), eol(), eof}},
        {"unclosed brace", "{abc", {str("abc"), eol(), eof}},
        {"unclosed brace by a quote", "{a \"b}", {str("a \"b}"), eol(), eof}},
        {"unclosed brace after a backslash", "{a\\", {str("a\\"), eol(), eof}},
        {"unclosed bracket", "[abc", {cmd("abc"), eol(), eof}},
        {"unclosed bracket by a brace", "[a {b]", {cmd("a {b]"), eol(), eof}},
        {"unclosed quote", "\"abc d", {esc("abc d"), eol(), eof}},
        {"unclosed quote after a backslash", "\"a\\", {esc("a\\"), eol(), eof}},
        {"backslash at the end", "a\\", {esc("a\\"), eol(), eof}},
    };
    // A case passes only with no error and exactly its token list; `what` names the failing case.
    for (const TokenCase& c : cases) {
        Scan s = scan(c.text);
        EXPECT_FALSE(s.error) << c.what;
        EXPECT_EQ(s.tokens, c.tokens) << c.what;
    }
}

// Reads only the first token, a variable, and checks the name, the subscript and where scanning
// resumes. For "$a(b c) x", the name is "a", the subscript is "b c" with `sub_end` on ')', and `p`
// is left at " x". For "$a(x", with no closing parenthesis, there is no subscript and `p` stays on
// "(x".
TEST(Tokenizer, Subscripts) {
    struct Sub {
        const char* text;
        const char* name;
        const char* subscript;  // NULL: none
        const char* rest;       // the text after the token
    };
    const Sub subs[] = {
        {"$a(b c) x", "a", "b c", " x"},
        {"$a(b(c)) x", "a", "b(c)", " x"},
        {"$a()", "a", "", ""},
        {"${a b}(1)", "{a b}", "1", ""},
        {"$$a(k)", "$a", "k", ""},
        {"$a(x", "a", nullptr, "(x"},
        {"$a (x)", "a", nullptr, " (x)"},
    };
    for (const Sub& s : subs) {
        ExactText text(s.text);
        OxlinTokenizer t;
        oxlinTokenInit(&t, text.buf.get());
        ASSERT_EQ(oxlinNextToken(&t), 0) << s.text;
        EXPECT_EQ(t.type, PT_VAR) << s.text;
        EXPECT_EQ(std::string(t.start, (size_t)oxlinTokenLength(&t)), s.name) << s.text;
        if (s.subscript) {
            EXPECT_EQ(t.has_subscript, 1) << s.text;
            EXPECT_EQ(std::string(t.sub_start, (size_t)t.sub_len), s.subscript) << s.text;
            // The subscript's length and its end pointer must agree, and the end must sit on the
            // closing parenthesis.
            EXPECT_EQ(t.sub_end, t.sub_start + t.sub_len) << s.text;
            EXPECT_EQ(*t.sub_end, ')') << s.text;
        } else {
            EXPECT_EQ(t.has_subscript, 0) << s.text;
        }
        // `p` is compared as a C string, that is, everything up to the NUL.
        EXPECT_STREQ(t.p, s.rest) << s.text;
        // The subscript belongs to its token only.
        ASSERT_EQ(oxlinNextToken(&t), 0);
        // The next token must have its subscript flag cleared rather than left over from the
        // variable.
        EXPECT_EQ(t.has_subscript, 0) << s.text;
    }
}

// Each text must fail, and `at` fixes the error position. For "puts $(x)", the error is reported
// at "$(x)", not at the start of the line.
TEST(Tokenizer, ParseErrors) {
    struct Bad {
        const char* text;
        const char* at;  // the text from the reported position on
    };
    const Bad bad[] = {
        {"puts $(x)", "$(x)"},   {"puts $)", "$)"},        {"$$(a)", "$$(a)"},
        {"a ${abc", "${abc"},    {"\"a${b c\"", "${b c\""}, {"${a{b}", "${a{b}"},
        {"{*} $x", "{*} $x"},    {"x {*}\t{a}", "{*}\t{a}"},
    };
    for (const Bad& b : bad) {
        Scan s = scan(b.text);
        EXPECT_TRUE(s.error) << b.text;
        EXPECT_EQ(s.error_at, b.at) << b.text;
    }
}

// With a null text, init leaves an end-of-line token in place, and the first step already gives
// `PT_EOF` without an error.
TEST(Tokenizer, NullTextAndEndRepeats) {
    OxlinTokenizer t;
    oxlinTokenInit(&t, nullptr);
    EXPECT_EQ(t.type, PT_EOL);
    ASSERT_EQ(oxlinNextToken(&t), 0);
    EXPECT_EQ(t.type, PT_EOF);

    ExactText text("x");
    oxlinTokenInit(&t, text.buf.get());
    // After init, `remaining` is the whole text length, 1 here.
    EXPECT_EQ(t.remaining, 1);
    // Five steps over "x": the word, the closing end of line, then `PT_EOF` again on each further
    // call, with no error.
    int types[5];
    for (int& type : types) {
        ASSERT_EQ(oxlinNextToken(&t), 0);
        type = t.type;
    }
    EXPECT_EQ(types[0], PT_ESC);
    EXPECT_EQ(types[1], PT_EOL);
    EXPECT_EQ(types[2], PT_EOF);
    EXPECT_EQ(types[3], PT_EOF);
    EXPECT_EQ(types[4], PT_EOF);
}

// Texts made of the characters the scanners look at, in every mix: each scan
// ends, stays inside the text and moves on with every token.
TEST(Tokenizer, ArbitraryTextsEndAndStayInside) {
    // `sizeof alphabet - 1` below leaves out the NUL, so only these 20 characters are drawn.
    static const char alphabet[] = "ab $[]{}()\"\\;#\n\r\t:*.";
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so every run tests the same texts; each
    // draw yields 15 bits.
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int round = 0; round < 20000; round++) {
        std::string s;
        // Lengths from 0 to 23 characters.
        int len = (int)(next() % 24);
        for (int i = 0; i < len; i++) s += alphabet[next() % (sizeof alphabet - 1)];
        ExactText text(s);
        OxlinTokenizer t;
        oxlinTokenInit(&t, text.buf.get());
        const char* last = text.buf.get();
        int steps = 0;
        for (;; steps++) {
            // More than 4 steps per character plus 8 counts as a scan that does not end.
            ASSERT_LT(steps, 4 * len + 8) << "no end for: " << s;
            if (oxlinNextToken(&t)) break;
            ASSERT_LE(t.start, t.end) << s;
            ASSERT_GE(t.start, text.buf.get()) << s;
            ASSERT_LE(t.end, text.buf.get() + text.len) << s;
            if (t.type == PT_EOF) break;
            if (!t.p) continue;  // the closing command end
            ASSERT_LE(t.p, text.buf.get() + text.len) << s;
            ASSERT_GT(t.p, last) << s;  // every token moves on
            last = t.p;
        }
    }
}

namespace {

// Every token of a text and, inside each bracketed command, of the command's
// text in turn, as the evaluator meets them; offsets from the text's start.
void walk_nested(const char* base, const char* text, int32_t length, OxlinBracketEnds* ends,
                 std::vector<std::string>& out, int depth) {
    // Reports an error by its offset and stops this level only; the callers' walks go on.
    OxlinTokenizer t;
    oxlinTokenInitRange(&t, text, length, ends);
    for (int guard = 0; guard < 100000; guard++) {
        if (oxlinNextToken(&t)) {
            out.push_back("error " + std::to_string(t.start - base));
            return;
        }
        if (t.type == PT_EOF) return;
        out.push_back(std::to_string(t.type) + " " + std::to_string(t.start - base) + " " +
                      std::to_string(t.end - base));
        // Recurses into the command's own text with the same `ends` record; depth stops at 300.
        if (t.type == PT_CMD && depth < 300) walk_nested(base, t.start, oxlinTokenLength(&t), ends, out, depth + 1);
    }
}

std::vector<std::string> nested_tokens(const std::string& s, bool keep_ends) {
    ExactText text(s);
    // Starts the record with the text's start and length and the rest value-initialized; it is
    // passed only when `keep_ends` is set, so the two walks differ in that alone.
    OxlinBracketEnds ends{text.buf.get(), (int32_t)text.len, {}};
    std::vector<std::string> out;
    walk_nested(text.buf.get(), text.buf.get(), (int32_t)text.len, keep_ends ? &ends : nullptr, out, 0);
    return out;
}

// Concatenates `n` copies of `s`; returns empty text for `n` of 0 or less.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += s;
    return out;
}

}  // namespace

// Two walks must give identical type-and-offset lists, errors included, whether or not a shared
// `OxlinBracketEnds` is passed down the nested scans.
TEST(Tokenizer, KnownBracketEndsGiveTheSameTokens) {
    // Deep nests of every kind: plain, quoted, with braces inside quotes (where
    // an inner command's own scan parts from the outer one), unclosed, escaped.
    std::vector<std::string> texts = {
        "K " + repeat("[K ", 60) + "x" + repeat("]", 60),
        "K " + repeat("[K \"", 60) + "x" + repeat("\"]", 60),
        "K " + repeat("[K \"{", 40) + "x" + repeat("}\"]", 40),
        "K " + repeat("[K \"[K {a}] ", 40) + "x" + repeat("\"]", 40),
        "K " + repeat("[K {[} ", 40) + "x" + repeat("]", 40),
        repeat("[", 50) + "x",
        "K " + repeat("[K \"", 50) + "x",
        "K " + repeat("[K \\] \\[ ", 40) + "x" + repeat("]", 40) + " [y]",
        "a " + repeat("[K [b] \"q\" ", 40) + repeat("]", 40) + "; " + repeat("[", 40) + repeat("]", 40),
    };
    // And random texts over the characters that steer the scan, each after a
    // deep prefix so that the ends are kept.
    uint32_t seed = 12345;
    // Ten characters, drawn with the same generator step as above, taking the bits from 16 up
    // modulo 10.
    const char alphabet[] = "[]{}\"\\ xK;";
    for (int n = 0; n < 300; n++) {
        // Each random text is 34 nested "[K " openers followed by 120 drawn characters; there are
        // 300 such texts.
        std::string s = "K " + repeat("[K ", 34);
        for (int i = 0; i < 120; i++) {
            seed = seed * 1103515245u + 12345u;
            s += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
        }
        texts.push_back(s);
    }
    for (const std::string& s : texts) {
        // Labels any failure with the text that caused it, since the texts are long and generated.
        SCOPED_TRACE(s);
        EXPECT_EQ(nested_tokens(s, true), nested_tokens(s, false));
    }
}
