// Reporting failures: messages, wrong word counts, exceptions, the error table.
#include <strings.h>

#include <cstdarg>
#include <cstring>
#include <string>

#include "incw/console.h"
#include "incw/format.h"
#include "incw/stack.h"
#include "incw/stdout.h"
#include "interp/guard.h"
#include "interp/help.h"
#include "interp/interp.h"
#include "interp/options.h"

static void print_call_trace() {
    out_puts("\r\n");
    if (!_call_trace) return;
    for (int32_t i = _call_trace->count() - 1; i >= 0; i--) {
        const char* entry = (const char*)_call_trace->item(i);
        std::string text = entry ? entry : "[???]";
        while (!text.empty() && strchr("\r\n\t ", text.back())) text.pop_back();
        bool newest = i == _call_trace->count() - 1;
        SetTextAttr(newest ? 14 : 6);
        out_puts(newest ? "   At:" : "   In:");
        SetTextAttr(7);
        out_printf(" %s", text.c_str());
        ClearToEol(' ');
        out_puts("\r\n");
    }
}

int oxlinReportMessage(OxlinInterp* interp, const char* msg) {
    SourceLineGuard line(2102);
    if (!msg || !*msg) return 0;
    // At most 1023 bytes are kept, so text formatted into oxlinReportError's 1024-byte buffer
    // passes whole.
    std::string text(msg, strnlen(msg, 1023));
    if (interp) {
        oxlinSetVar(interp, "::errorMsg", text.c_str(), -1);
        interp->reports++;
    }
    // The flag is cleared only after ::errorMsg and the report count are updated, so it silences
    // the printing of one message and nothing else.
    if (_suppress_next_error) {
        _suppress_next_error = 0;
        return 0;
    }
    // Nothing prints unless single-stepping, debug mode or verbose is on. In debug mode without
    // verbose, only the prefix and the call trace print, not the message text.
    if (!_single_step && !_debug_mode && !_opt_verbose) return 0;
    if (_single_step) {
        SetTextAttr(224);
        out_puts("Breakpoint ");
    } else if (_opt_stacktrace) {
        SetTextAttr(79);
        out_puts("Error: ");
    } else {
        SetTextAttr(7);
    }
    // A message ending in '\n' loses all trailing CR and LF bytes, and the line break is printed
    // after the attribute is reset. For example, "x: bad\r\n" prints "x: bad " and then a plain
    // "\r\n".
    if (_opt_verbose) {
        if (!text.empty() && text.back() == '\n') {
            while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
            out_printf("%s ", text.c_str());
            SetTextAttr(7);
            out_puts("\r\n");
        } else {
            out_printf("%s ", text.c_str());
            SetTextAttr(7);
        }
    }
    if (_opt_stacktrace) print_call_trace();
    SetTextAttr(7);
    return 0;
}

// An empty or null format reports nothing. Like oxlinReportMessage, it always returns 0.
int oxlinReportError(OxlinInterp* interp, const char* fmt, ...) {
    if (!fmt || !*fmt) return 0;
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vformatbuf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return oxlinReportMessage(interp, buf);
}

// Prints only in verbose or debug mode, and never touches ::errorMsg or the report count. Without
// a name, the header is left out and only the detail in parentheses prints.
void oxlinReportException(const char* name, const char* detail) {
    if (!_opt_verbose && !_debug_mode) return;
    SetTextAttr(12);
    if (name) out_printf("\r\nException in '%s' at line %li", name, _source_line);
    if (detail && *detail) out_printf(" (%s)", detail);
    SetTextAttr(7);
    out_puts("\r\n");
}

// A null word gives the name ": Unhandled exception", and the word is passed again as the detail.
void oxlinReportUnhandled(const char* word) {
    std::string name = std::string(word ? word : "") + ": Unhandled exception";
    oxlinReportException(name.c_str(), word);
}

// The two wordings routed through oxlinReportError set ::errorMsg and count a report. The others
// only print, and then only in verbose or debug mode.
void oxlinReportGuarded(const OxlinGuardReport& report, const char* what) {
    switch (report.wording) {
    case OXLIN_GUARD_OWN_TEXT:
        oxlinReportException(report.name, what);
        break;
    case OXLIN_GUARD_NOTE:
        oxlinReportException(report.name, report.note);
        break;
    case OXLIN_GUARD_NEAR_LINE:
        oxlinReportError(report.interp, "%s: Exception near line %li\r\n", report.name, _source_line);
        break;
    case OXLIN_GUARD_IN_EXPRESSION:
        oxlinReportError(report.interp, "%s: Exception in expression\r\n", report.name);
        break;
    case OXLIN_GUARD_UNHANDLED:
        oxlinReportUnhandled(report.name);
        break;
    }
}

void oxlinSetErrorCode(OxlinInterp* interp, int index, const char* name) {
    // Indexes outside 0..7 fall to 7, the table's last entry; for example, index 12 sets
    // ::errorCode to "7".
    if (index < 0 || index > 7) index = 7;
    if ((_debug_mode || _opt_verbose) && name) out_printf("%s: %s\r\n", name, _error_table[index]);
    oxlinSetVar(interp, "::errorCode", formatstr("%i", index).c_str(), -1);
    oxlinSetVar(interp, "::errorMsg", _error_table[index], -1);
    interp->reports++;
}

// When the last word is "/?" or "--help" (the latter in any case), help for argv[0] is shown
// instead and its result is returned. Otherwise each word is listed with its index and the
// wrong-arguments error is recorded.
int oxlinWrongArgs(OxlinInterp* interp, int argc, char** argv) {
    SetTextAttr(7);
    if (argc >= 2) {
        const char* last = argv[argc - 1];
        if (strcmp(last, "/?") == 0 || strcasecmp(last, "--help") == 0) {
            char* words[3] = {(char*)"help", argv[0], nullptr};
            return oxlinCommandHelp(interp, 2, words, nullptr);
        }
    }
    // With no words there is nothing to name; 1 comes back without a report.
    if (argc <= 0) return 1;
    out_printf("Wrong number of args (%i) for '%.50s'\r\n\r\n", argc, argv[0]);
    out_puts("Arg\tValue\r\n");
    for (int i = 0; i < argc; i++) {
        const char* w = argv[i] ? argv[i] : "";
        // Words of 30 or more bytes get a trailing "...", but up to 50 bytes of every word still
        // print.
        if (strlen(w) >= 30)
            out_printf("%li:\t%-.50s...\r\n", (int32_t)i, w);
        else
            out_printf("%li:\t%-.50s\r\n", (int32_t)i, w);
    }
    out_printf("\r\nArguments may need enclosing [] {} or \"\". Try: help %s\r\n", argv[0]);
    oxlinSetVar(interp, "::errorCode", "6", -1);
    oxlinSetVar(interp, "::errorMsg", "Wrong number of arguments", -1);
    interp->reports++;
    return OXLIN_STOP;
}

// Formats into 1024 bytes and prints byte by byte: BEL becomes a space, and other control bytes
// and bytes of 128 or more print as the replacement in attribute 12. For example, "a\tb" with '?'
// prints "a?b" and returns 3.
int oxlinPrintVisible(char replacement, const char* fmt, ...) {
    if (!fmt || !*fmt) return 0;
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    vformatbuf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    size_t n = strlen(buf);
    for (size_t i = 0; i < n; i++) {
        unsigned char c = (unsigned char)buf[i];
        if (c == 7) {
            out_putchar(' ');
        } else if (c < 32 || c >= 128) {
            SetTextAttr(12);
            out_putchar(replacement);
            SetTextAttr(7);
        } else {
            out_putchar((char)c);
        }
    }
    return (int)n;
}
