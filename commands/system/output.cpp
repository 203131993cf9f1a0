// puts, echo and newline.
#include "commands/system/system.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "commands/system/streams.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/stdout.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"

namespace {

// Text and line end go out as one write, as one formatted write did.
void write_stdout(const char* text, bool newline) {
    // Builds one buffer so the text and its CR LF reach out_write in a single call; reserving n +
    // 2 bytes up front means the two appends never reallocate.
    size_t n = strlen(text);
    if (!newline) {
        out_write(text, n);
        return;
    }
    std::string line;
    line.reserve(n + 2);
    line.append(text, n);
    line.append("\r\n", 2);
    out_write(line.data(), line.size());
}

// The -nonewline switch counts only as the last word, or as the first word after the command when
// the last word does not begin with '-': in "puts -nonewline -x" neither test matches, so
// "-nonewline" stays as a word to write.
int puts_words(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 2) return OXLIN_OK;
    bool newline = true;
    // The words that remain after the -nonewline word is taken out.
    char* words[5];
    int n = 0;
    const char* last = argv[argc - 1];
    int first = 1, end = argc;
    if (last[0] == '-') {
        if (strcasecmp(last, "-nonewline") == 0) {
            newline = false;
            end = argc - 1;
        }
    } else if (strcasecmp(argv[1], "-nonewline") == 0) {
        newline = false;
        first = 2;
    }
    // The command word plus the kept words must fit in words[5] with room to spare, so at most
    // three kept words pass: "puts stderr a b c" gives remaining 5 and reports 4 arguments.
    int remaining = 1 + (end - first);
    if (remaining >= 5) {
        oxlinReportError(interp, "%s: Too many arguments (%li)\r\n", argv[0], (int32_t)(remaining - 1));
        return OXLIN_ERROR;
    }
    words[n++] = argv[0];
    for (int i = first; i < end; i++) words[n++] = argv[i];
    if (n < 2) {
        // Nothing but the switch: nothing to write.
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }

    FILE* stream = stdout;
    char* text = words[1];
    int32_t handle = 0;
    // With two or more kept words, the first names the stream and the second is the text; a third
    // word is taken but never written. A stream word beginning with 's' or 'S' that is neither
    // stderr nor stdin leaves stdout in place.
    if (n >= 3) {
        const char* s = words[1];
        text = words[2];
        if (s[0] != 's' && s[0] != 'S') {
            handle = oxlinStreamHandle(s);
            stream = handle > 0 ? oxlinStreamFind(handle) : nullptr;
            if (!stream) {
                oxlinReportError(interp, "%s: Invalid stream handle '%li'\r\n", argv[0], handle);
                return OXLIN_ERROR;
            }
        } else if (strcasecmp(s, "stderr") == 0) {
            stream = stderr;
        } else if (strcasecmp(s, "stdin") == 0) {
            stream = stdin;
        }
    }
    // The unescape works in place on the argv text.
    if (_opt_escape) UnescapeString(text);

    if (stream == stdout) {
        write_stdout(text, newline);
    } else if (stream != stdin) {
        fputs(text, stream);
        if (newline) fputs("\r\n", stream);
    }
    oxlinSetResult(interp, "", 0);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandPuts(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6101);
    return oxlinGuarded(oxlinGuardMessage(OXLIN_GUARD_NEAR_LINE, interp, argv[0]),
                        [&] { return puts_words(interp, argc, argv); });
}

// Options are read only from argv[2] on, with case-sensitive matches, so argv[1] is always the
// text or the variable name, even when it is "-hex".
int oxlinCommandEcho(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6102);
    if (argc < 2) return OXLIN_OK;
    bool byvar = false, hex = false, newline = true;
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "-var") == 0) byvar = true;
        else if (strcmp(argv[i], "-hex") == 0) hex = true;
        else if (strcmp(argv[i], "-nonewline") == 0) newline = false;
    }
    return oxlinGuarded(oxlinGuardMessage(OXLIN_GUARD_NEAR_LINE, interp, argv[0]), [&] {
        const char* text = argv[1];
        bool missing = false;
        // A variable with no value prints as empty; a missing variable prints "(null)" and leaves
        // an empty result.
        if (byvar) {
            OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
            if (v) {
                text = v->val ? v->val : "";
            } else {
                missing = true;
                text = "(null)";
            }
        }
        // Each byte becomes two lowercase digits, high half first: "A" (65) gives "41". The
        // reserve covers both digits of every byte plus the CR LF.
        if (hex) {
            if (missing) {
                oxlinReportError(interp, "%s: Syntax is puts ?stream? string ?-nonewline?\r\n",
                                 argv[0]);
                return OXLIN_ERROR;
            }
            std::string digits;
            size_t n = strlen(text);
            digits.reserve(n * 2 + 2);
            static const char hexdigits[] = "0123456789abcdef";
            for (size_t i = 0; i < n; i++) {
                unsigned char c = (unsigned char)text[i];
                digits += hexdigits[c >> 4];
                digits += hexdigits[c & 15];
            }
            if (newline) digits += "\r\n";
            out_write(digits.data(), digits.size());
        } else {
            write_stdout(text, newline);
        }
        // The value may be the interpreter's own result: oxlinSetResult takes care.
        oxlinSetResult(interp, missing ? "" : text, 0);
        return OXLIN_OK;
    });
}

// The count is held in 64 bits so that negating the most negative 32-bit value cannot overflow; a
// count of zero writes nothing.
int oxlinCommandNewline(OxlinInterp*, int argc, char** argv, void*) {
    int64_t count = 1;
    if (argc >= 2) {
        count = strtoint32(argv[1]);
        if (count < 0) count = -count;
    }
    for (int64_t i = 0; i < count; i++) {
        out_putchar('\r');
        out_putchar('\n');
    }
    return OXLIN_OK;
}
