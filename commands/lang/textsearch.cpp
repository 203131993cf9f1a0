// Finding things in texts: instr, strstr, rinstr (strstrr), strchr,
// charcount, index, `.` and lastchar. Positions are 1-based, 0 is "not
// found", except for index, which counts from 0.
#include <cstring>

#include "commands/lang/strcmds.h"
#include "commands/lang/textutil.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"

namespace {

// strstr and rinstr: the first or the last occurrence of the search text.
int search_command(OxlinInterp* interp, int argc, char** argv, bool last) {
    // A text word alone is enough: the search text is then empty. Options are read only from the
    // fourth word on, so the text and search words are never taken as options; for example,
    // "strstr abc -nocase" searches for "-nocase". Option words match without regard to case.
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    bool nocase = false, byvar = false;
    for (int i = 3; i < argc; i++) {
        if (text_eqi(argv[i], "-nocase")) nocase = true;
        else if (text_eqi(argv[i], "-var")) byvar = true;
    }
    const char* text = argv[1];
    const char* search = argc > 2 ? argv[2] : "";
    if (byvar) {
        // Both words name variables; a variable of another kind reads as empty.
        const char* names[2] = {argv[1], argv[2]};
        const char* values[2];
        for (int i = 0; i < 2; i++) {
            OxlinVar* v = oxlinGetVar(interp, names[i], -1);
            if (!v) {
                oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], names[i]);
                return 1;
            }
            // A variable that is not plain, or that has no value, counts as the empty text rather
            // than as an error. Only a missing variable stops the command.
            values[i] = (v->type == OXLIN_VAR_AUTO && v->val) ? v->val : "";
        }
        text = values[0];
        search = values[1];
    }
    int32_t pos;
    if (last) pos = nocase ? findstrrevi(text, search) : findstrrev(text, search);
    else pos = nocase ? findstri(text, search) : findstr(text, search);
    oxlinSetIntResult(interp, pos);
    return 0;
}

int index_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* text = argv[1];
    // Only an exact "-var" at the fourth word or later counts. If the variable is unknown, the
    // literal first word stays the text.
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-var") != 0) continue;
        const char* value = text_varvalue(interp, argv[1]);
        if (value) text = value;
        break;
    }
    // The position word is read by its leading integer, so "2x" counts as 2. A negative position
    // becomes 0.
    int32_t pos = text_leadint(argv[2]);
    if (pos < 0) pos = 0;
    size_t len = strlen(text);
    // For "abc", position 2 gives "c", and position 3 or more gives the empty text. No error is
    // raised.
    if ((size_t)pos < len) text_result(interp, text + pos, 1);
    else text_result(interp, "");
    return 0;
}

}  // namespace

int oxlinCommandInstr(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51090);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool nocase = false;
    int32_t start = 1;
    // Every word after the search text that is not exactly "-nocase" sets the start, and the last
    // such word wins. Unlike strstr, this match is case-sensitive. A start of 0 or "x" becomes 1.
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-nocase") == 0) {
            nocase = true;
        } else {
            start = text_leadint(argv[i]);
            if (start < 1) start = 1;
        }
    }
    const char* text = argv[1];
    // The position counts from the start character.
    int32_t pos = 0;
    // A start past the end gives 0 without a search. For example, "instr ab b 3" gives 0 because 3
    // > 2.
    if ((size_t)start <= strlen(text))
        pos = nocase ? findstri(text + start - 1, argv[2]) : findstr(text + start - 1, argv[2]);
    oxlinSetIntResult(interp, pos);
    return 0;
}

int oxlinCommandStrstr(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51091);
    return search_command(interp, argc, argv, false);
}

int oxlinCommandRinstr(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51092);
    return search_command(interp, argc, argv, true);
}

int oxlinCommandStrchr(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool nocase = false;
    for (int i = 3; i < argc; i++)
        if (text_eqi(argv[i], "-nocase")) nocase = true;
    // Only the first character of the second word is searched for. The rest of that word is
    // ignored.
    char c = argv[2][0];
    oxlinSetIntResult(interp, nocase ? findchri(argv[1], c) : findchr(argv[1], c));
    return 0;
}

int oxlinCommandCharcount(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    // "-nocase" is honoured only as the exact fourth word. Any later word is ignored.
    bool nocase = argc > 3 && strcmp(argv[3], "-nocase") == 0;
    oxlinSetIntResult(interp, nocase ? countseti(argv[1], argv[2]) : countset(argv[1], argv[2]));
    return 0;
}

int oxlinCommandIndex(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51093);
    return oxlinGuarded("oxlinCommandIndex", [&] { return index_command(interp, argc, argv); });
}

int oxlinCommandDot(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* text = argv[1];
    if (argc > 2 && strcmp(argv[2], "-var") == 0) {
        const char* value = text_varvalue(interp, argv[1]);
        if (value) text = value;
    }
    // The result is the first byte of the text, or the empty text when the text is empty. "-var"
    // counts only as the exact third word.
    text_result(interp, text, *text ? 1 : 0);
    return 0;
}

int oxlinCommandLastchar(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    size_t len = strlen(argv[1]);
    // There is no "-var" form here: the last byte of the literal word is the result.
    text_result(interp, len ? argv[1] + len - 1 : "", len ? 1 : 0);
    return 0;
}
