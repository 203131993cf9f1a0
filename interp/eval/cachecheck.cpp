// The check build's report of a fast road that differs from the text road.
#include "interp/eval/cachecheck.h"

#ifdef KESMOOR_CACHE_CHECK
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interp/eval/scriptcode.h"

namespace {

// A command in a report is cut after 200 bytes, and a word or a value after 60, so each report
// line stays short.
constexpr size_t kCommandBytes = 200;  // a command's text in a report
constexpr size_t kWordBytes = 60;      // a word's or a value's

// The text cut after most bytes, with "..." when cut.
std::string cut(const char* text, size_t length, size_t most) {
    // For example, a 70-byte text with most 60 gives its first 60 bytes and then "...", 63 bytes
    // in all.
    if (length <= most) return std::string(text, length);
    return std::string(text, most) + "...";
}

}  // namespace

std::string oxlinCommandText(const OxlinScript* script, const OxlinCode* first) {
    if (!script || !first) return "";
    // The last word ends where its code's text (or subscript) ends, before
    // the bracket, brace, parenthesis or quote that closes it.
    int32_t begin = first->start, end = first->start;
    // The scan stops at the command's end code, the script's end or a parse error, and keeps the
    // furthest end any code reaches, including a subscript's end.
    for (const OxlinCode* c = first; c->type != PT_EOL && c->type != PT_EOF && c->type != OXLIN_CODE_PARSE_ERROR;
         c++) {
        if (c->start + c->length > end) end = c->start + c->length;
        if (c->type == PT_VAR && c->has_subscript && c->sub_start + c->sub_length > end)
            end = c->sub_start + c->sub_length;
    }
    while (end < script->length && script->text[end] && strchr("])}\"", script->text[end])) end++;
    // A span that falls outside the script gives an empty text instead of reading past the script.
    if (begin < 0 || end > script->length || begin > end) return "";
    return cut(script->text + begin, (size_t)(end - begin), kCommandBytes);
}

std::string oxlinWordsText(int argc, char* const* argv) {
    std::string out;
    // A NULL argv, or a NULL word, ends the list early.
    for (int i = 0; i < argc && argv && argv[i]; i++) {
        if (i > 0) out += ' ';
        out += cut(argv[i], strlen(argv[i]), kWordBytes);
    }
    return out;
}

std::string oxlinQuotedText(const char* text) {
    if (!text) return "(none)";
    std::string shown = cut(text, strlen(text), kWordBytes);
    std::string out = "\"";
    for (unsigned char ch : shown) {
        // Control bytes and DEL are written as \xHH, so a newline shows as \x0a. The 60-byte cut
        // comes first, so escaping can make the shown text longer.
        if (ch < 0x20 || ch == 0x7f) {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02x", ch);
            out += hex;
        } else {
            out += (char)ch;
        }
    }
    return out + "\"";
}

std::string oxlinRecordText(const OxlinVar* var) {
    if (!var) return "no record";
    char at[40];
    // The record's address tells apart two records that have the same name.
    snprintf(at, sizeof at, "the record at %p", (const void*)var);
    return std::string(at) + " of " + (var->name ? var->name : "no name") + " holding " + oxlinQuotedText(var->val);
}

void oxlinCacheMismatch(const OxlinInterp* interp, const char* road, const std::string& command, const char* format,
                        ...) {
    fprintf(stderr, "cache check: %s differs from the text road\n", road);
    if (!command.empty()) fprintf(stderr, "  command: %s\n", command.c_str());
    // Without an interpreter, as oxlinCheckStop calls it, no procedure line is written.
    const OxlinCallFrame* f = interp ? interp->callframe : nullptr;
    if (f && f->procname) fprintf(stderr, "  in procedure %s (level %d)\n", f->procname, (int)f->level);
    fputs("  ", stderr);
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
    fputs("\n", stderr);
    // Standard error is flushed before abort, so the report is not lost with the process.
    fflush(stderr);
    abort();
}
void oxlinCheckStop(const char* road, const char* command) {
    const char* text = command ? command : "";
    // No interpreter is passed, and the command text comes from the given text alone, cut as a
    // command text is cut.
    oxlinCacheMismatch(nullptr, road, cut(text, strlen(text), kCommandBytes), "the two roads' outcomes differ");
}
#endif
