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

void title(char* p) {
    lower_all(p);
    while (*p && text_isspace(*p)) p++;
    *p = text_upper(*p);
}

void initcaps(char* p) {
    lower_all(p);
    if (!*p) return;
    *p = text_upper(*p);
    for (; p[0] && p[1]; p++)
        if (!text_isalpha(p[0]) && !text_isdigit(p[0])) p[1] = text_upper(p[1]);
}

}  // namespace

int oxlinStringCase(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(51061);
    const char* sub = argv[1];
    OxlinVar* var = nullptr;
    char* text;
    if (text_eqi(sub, "tolower")) {
        // Here "-var" comes before the name.
        text = argv[2];
        if (argc >= 4 && strcmp(argv[2], "-var") == 0) {
            var = text_plainvar(interp, argv[3]);
            if (var) text = var->val;
        }
        if (text) lower_all(text);
    } else {
        text = oxlinStringText(interp, argc, argv, 4, &var);
        if (text_eqi(sub, "toupper")) upper_all(text);
        else if (text_eqi(sub, "totitle")) title(text);
        else initcaps(text);
    }
    if (var) text_changed(var, 1);
    text_result(interp, text ? text : "");
    return 0;
}

int oxlinCommandTolower(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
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
