/*
 * Masks password values in a command's words, then shows each traced command before and after it
 * runs, either as colored console lines or as lines appended to a comma-separated log file.
 * oxlinTraceBefore joins the masked words into interp->trace_line. That field is what log_in_use
 * checks and what the log receives, so a password never reaches either the console or the file.
 * When file tracing is on, console output is skipped both before and after a command. Each log
 * line opens the file, appends and closes it again.
 */
#include "interp/eval/trace.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "incw/console.h"
#include "incw/dates.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "interp/session/secret.h"

char _trace_log_name[261] = "trace.log";

static bool log_in_use(OxlinInterp* interp) {
    // An empty joined command line is never logged, even with file tracing on.
    return _trace_to_file && _trace_log_name[0] && interp->trace_line && interp->trace_line[0];
}

namespace {

const char k_password_option[] = "-password";

// Masks the text that follows each "-password" inside the word, up to the
// next blank, line end, ";" or "]".
void mask_inline(std::string& w) {
    const size_t n = sizeof k_password_option - 1;
    for (size_t at = 0; at + n <= w.size();) {
        if (strncasecmp(w.c_str() + at, k_password_option, n) != 0) {
            at++;
            continue;
        }
        size_t from = w.find_first_not_of(" \t", at + n);
        // A "-password" with no blank after it, as in "-passwords", or with nothing following it,
        // is left as it is.
        if (from == std::string::npos || from == at + n) {
            at += n;
            continue;
        }
        size_t to = w.find_first_of(" \t\r\n;]", from);
        if (to == std::string::npos) to = w.size();
        w.replace(from, to - from, k_secret_mask);
        // Scanning resumes past the inserted mask, so the mask itself is never rescanned.
        at = from + sizeof k_secret_mask - 1;
    }
}

}  // namespace

void oxlinTraceWords(int argc, char** argv, OxlinTraceWords* out) {
    out->text.assign(argv, argv + argc);
    for (int i = 0; i < argc; i++) {
        // A standalone option masks the whole next word, and ++i skips that word so it is not
        // checked again.
        if (strcasecmp(argv[i], k_password_option) == 0 && i + 1 < argc) {
            out->text[(size_t)++i] = k_secret_mask;
            continue;
        }
        if (findstri(argv[i], k_password_option)) mask_inline(out->text[(size_t)i]);
    }
    out->argv.clear();
    // These pointers refer into out->text, so they stay valid only while out lives and text is not
    // resized.
    for (std::string& w : out->text) out->argv.push_back(&w[0]);
    out->argv.push_back(nullptr);
}

bool oxlinIsTraced(OxlinInterp* interp, const char* word) {
    for (int32_t i = 0; i < interp->trace_count; i++) {
        const char* n = interp->trace_names[i];
        if (n && (strcmp(n, "*") == 0 || strcmp(n, word) == 0)) return true;
    }
    return false;
}

void oxlinTraceBefore(OxlinInterp* interp, int argc, char** argv, int32_t counter) {
    strfree(&interp->trace_line);
    OxlinTraceWords shown;
    oxlinTraceWords(argc, argv, &shown);
    // The masked pointers are joined, not the caller's argv.
    oxlinJoinList(&interp->trace_line, argc, shown.argv.data());
    if (_trace_to_file) {
        if (log_in_use(interp)) oxlinTraceLog(_trace_log_name, &interp->trace_line, 1);
        return;
    }
    SetTextAttr(11);
    // An empty command is shown as "{}".
    const char* line = interp->trace_line && *interp->trace_line ? interp->trace_line : "{}";
    out_printf("Exec %li (%d)> '%s'", counter, interp->level, line);
    SetTextAttr(7);
    ClearToEol(0);
    out_puts("\r\n");
    out_flush();
}

void oxlinTraceAfter(OxlinInterp* interp, const char* word, int32_t counter) {
    if (!interp->tracing || _trace_to_file) return;
    SetTextAttr(13);
    const char* result = interp->result && *interp->result ? interp->result : "{}";
    out_printf("Retn %li (%d)> '%s' -> '%s'", counter, interp->level, word, result);
    SetTextAttr(7);
    ClearToEol(0);
    out_puts("\r\n");
    out_flush();
}

// A double quote inside an item is written twice, so the line stays valid
// comma-separated text.
static void put_quoted(std::string& line, const char* item) {
    line += '"';
    for (const char* p = item ? item : ""; *p; p++) {
        // For example, a"b is written as "a""b".
        if (*p == '"') line += '"';
        line += *p;
    }
    line += '"';
}

void oxlinTraceLog(const char* filename, char** items, int count) {
    // Nothing is written for a missing or empty file name or when there are no items.
    if (!filename || !*filename || count <= 0 || !items) return;
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    const char* stamp = formatdatestatic("Y-m-d@h:i:s", &local);
    std::string line;
    put_quoted(line, stamp);
    line += ',';
    for (int i = 0; i < count; i++) {
        put_quoted(line, items[i]);
        if (i + 1 < count) line += ',';
    }
    line += "\r\n";
    // Binary append mode keeps the "\r\n" line ends unchanged.
    FILE* f = fopen(filename, "ab");
    if (!f) return;
    fwrite(line.data(), 1, line.size(), f);
    fclose(f);
}
