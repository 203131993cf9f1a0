// What a text holds between two characters (content), and a text without
// its outer blanks and one pair of braces (unwrap).
#include <cstring>
#include <string>

#include "commands/lang/strcmds.h"
#include "commands/lang/textutil.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"

namespace {

bool is_bracket(char c) { return c && strchr("[]{}()", c) != nullptr; }

// The part of text between its first open character and the close character
// that answers it, through *from and *len. False when there is none.
bool between(const char* text, char open, char close, const char** from, size_t* len) {
    if (!open || !close) return false;
    const char* p = strchr(text, open);
    if (!p) return false;
    if (is_bracket(open)) {
        // Brackets nest: the match counts the opening one and the closing one.
        int32_t n = matchbracket(p, open, close);
        if (n < 3) return false;
        *from = p + 1;
        *len = (size_t)n - 2;
        return true;
    }
    const char* q = strchr(p + 1, close);
    if (!q) return false;
    *from = p + 1;
    *len = (size_t)(q - p - 1);
    return true;
}

int content_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    const char* varname = nullptr;
    for (int i = 4; i + 1 < argc; i++) {
        if (strcmp(argv[i], "-var") == 0) {
            varname = argv[i + 1];
            break;
        }
    }
    // A variable's value is unescaped in a copy; the variable is only read.
    std::string copy;
    char* text = argv[1];
    if (varname) {
        const char* value = text_varvalue(interp, varname);
        if (!value) {
            oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], varname);
            return 1;
        }
        copy = value;
        text = copy.data();
    }
    UnescapeString(argv[2]);
    UnescapeString(argv[3]);
    UnescapeString(text);
    if (strlen(text) <= 1) {
        text_result(interp, "");
        return 0;
    }
    const char* from = nullptr;
    size_t len = 0;
    if (between(text, argv[2][0], argv[3][0], &from, &len)) text_result(interp, from, len);
    else text_result(interp, argv[1]);
    return 0;
}

}  // namespace

int oxlinCommandContent(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51099);
    return oxlinGuarded("oxlinCommandContent", [&] { return content_command(interp, argc, argv); });
}

int oxlinCommandUnwrap(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* text = argv[1];
    size_t len = strlen(text);
    while (len && (*text == ' ' || *text == '\t')) {
        text++;
        len--;
    }
    while (len && (text[len - 1] == ' ' || text[len - 1] == '\t')) len--;
    if (len >= 2 && text[0] == '{' && text[len - 1] == '}') {
        text++;
        len -= 2;
    }
    text_result(interp, text, len);
    return 0;
}
