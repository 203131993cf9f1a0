// Case conversion: the string subcommands tolower, toupper, totitle and
// initcaps, and the commands tolower and toupper.
#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "interp/interp.h"

namespace {

void lower_all(char* p) {
    for (; *p; p++) *p = text_lower(*p);
}

void upper_all(char* p) {
    for (; *p; p++) *p = text_upper(*p);
}

// Lowers everything, then raises only the first non-space character: "  hELLO wORLD" gives "
// Hello world".
void title(char* p) {
    lower_all(p);
    while (*p && text_isspace(*p)) p++;
    *p = text_upper(*p);
}

// Every character after one that is neither a letter nor a digit is raised: "o'neil-smith x2y"
// gives "O'Neil-Smith X2y", the y staying low because 2 is a digit.
void initcaps(char* p) {
    lower_all(p);
    if (!*p) return;
    *p = text_upper(*p);
    // The loop stops one byte short of the end, so p[1] is always inside the text.
    for (; p[0] && p[1]; p++)
        if (!text_isalpha(p[0]) && !text_isdigit(p[0])) p[1] = text_upper(p[1]);
}

// The text of a case subcommand whose "-var" is its last word, changed in
// place, as the result.
int change_case(OxlinInterp* interp, int argc, char** argv, void (*change)(char*)) {
    SourceLineGuard line(51061);
    OxlinVar* var = nullptr;
    char* text = oxlinStringText(interp, argc, argv, 4, &var);
    change(text);
    // The change was made in place, so a variable's value is marked changed.
    if (var) text_changed(var, 1);
    text_result(interp, text);
    return 0;
}

}  // namespace

int oxlinStringTolower(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(51061);
    // Here "-var" comes before the name.
    OxlinVar* var = nullptr;
    char* text = argv[2];
    if (argc >= 4 && strcmp(argv[2], "-var") == 0) {
        var = text_plainvar(interp, argv[3]);
        if (var) text = var->val;
    }
    // A variable with no value leaves text null, which is skipped here and gives an empty result.
    if (text) lower_all(text);
    if (var) text_changed(var, 1);
    text_result(interp, text ? text : "");
    return 0;
}

int oxlinStringToupper(OxlinInterp* interp, int argc, char** argv) {
    return change_case(interp, argc, argv, upper_all);
}

int oxlinStringTotitle(OxlinInterp* interp, int argc, char** argv) {
    return change_case(interp, argc, argv, title);
}

int oxlinStringInitcaps(OxlinInterp* interp, int argc, char** argv) {
    return change_case(interp, argc, argv, initcaps);
}

int oxlinCommandTolower(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // The word itself is lowered in place and then handed back as the result.
    lower_all(argv[1]);
    text_result(interp, argv[1]);
    return 0;
}

int oxlinCommandToupper(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    upper_all(argv[1]);
    text_result(interp, argv[1]);
    return 0;
}
