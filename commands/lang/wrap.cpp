// wrap: breaks a text into lines of a width, by characters or at blanks,
// with a separator and an indent at every break.
#include <cstring>
#include <string>

#include "commands/lang/strcmds.h"
#include "commands/lang/textutil.h"
#include "interp/guard.h"
#include "interp/interp.h"

namespace {

// The wrapped text as it grows, and what every break writes.
struct Wrapper {
    std::string out;        // the text wrapped so far
    const char* separator;  // written at every break
    int32_t indent;         // blanks after every separator
    int32_t width;          // characters a line holds; less the indent after the first break
    bool broken;            // a break has been made

    void line_break() {
        out += separator;
        out.append((size_t)indent, ' ');
        if (!broken) {
            broken = true;
            width = width - indent < 1 ? 1 : width - indent;
        }
    }
};

// Breaks before the character that would pass the width; line ends are
// characters like any other.
void wrap_chars(Wrapper& w, const char* text) {
    int32_t column = 0;
    for (const char* p = text; *p; p++) {
        if (column >= w.width) {
            w.line_break();
            column = 0;
        }
        w.out += *p;
        column++;
    }
}

// Gathers a line and, once it is full, breaks it at its last blank or tab
// (never its first character); a line without one breaks where it is full.
void wrap_words(Wrapper& w, const char* text, bool crlf) {
    std::string line;
    for (const char* p = text; *p; p++) {
        char c = *p;
        if (c == '\r' || c == '\n') {
            w.out += line;
            line.clear();
            if (!crlf) {
                w.out += c;
            } else if (c == '\n' || p[1] == '\n') {
                // CR LF or a lone LF: a blank and CR LF; a lone CR goes.
                w.out += " \r\n";
                if (c == '\r') p++;
            }
            continue;
        }
        if ((int32_t)line.size() >= w.width) {
            size_t blank = line.find_last_of(" \t");
            if (blank != std::string::npos && blank > 0) {
                w.out.append(line, 0, blank);
                w.line_break();
                size_t rest = line.find_first_not_of(" \t", blank);
                line.erase(0, rest == std::string::npos ? line.size() : rest);
            } else {
                w.out += line;
                w.line_break();
                line.clear();
            }
        }
        line += c;
    }
    w.out += line;
}

int wrap_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t width = 80;
    if (argc > 2 && argv[2][0] != '-') {
        width = text_leadint(argv[2]);
        if (width < 1) width = 1;
    }
    bool wordwrap = false, crlf = false;
    int32_t indent = 0;
    int indent_word = 0;  // the word that holds the indent's number
    for (int i = 2; i < argc; i++) {
        if (text_eqi(argv[i], "-wordwrap")) {
            wordwrap = true;
        } else if (text_eqi(argv[i], "-crlf")) {
            crlf = true;
        } else if (text_eqi(argv[i], "-indent") && i + 1 < argc) {
            indent_word = ++i;
            indent = text_leadint(argv[i]);
            if (indent < 0) indent = 0;
        }
    }
    const char* separator = "\r\n";
    if (argc > 3 && argv[3][0] != '-' && indent_word != 3) separator = argv[3];
    if (indent >= width) {
        oxlinReportError(interp, "%s: Error: Indent >= wrap width\r\n", argv[0]);
        return 1;
    }
    Wrapper w{std::string(), separator, indent, width, false};
    if (wordwrap) wrap_words(w, argv[1], crlf);
    else wrap_chars(w, argv[1]);
    text_result(interp, w.out.data(), w.out.size());
    return 0;
}

}  // namespace

int oxlinCommandWrap(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51109);
    return oxlinGuarded("oxlinCommandWrap", [&] { return wrap_command(interp, argc, argv); });
}
