// const and enum: constants of the current frame.
#include <cstring>
#include <string>

#include "commands/data/data.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/evaluator.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"

int oxlinCommandConst(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4105);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    int overwrite = 0;
    // -nocomplain from argv[3] on becomes the overwrite argument of oxlinSetConst.
    for (int i = 3; i < argc; i++)
        if (strcmp(argv[i], "-nocomplain") == 0) overwrite = 1;
    return oxlinSetConst(interp, argv[1], argv[2], 0, overwrite);
}

// A failure of enum: the text is reported and becomes the result.
static int enum_fails(OxlinInterp* interp, const std::string& text) {
    // The same text is both reported and set as the result, so a caller sees the message either
    // way.
    oxlinReportMessage(interp, text.c_str());
    oxlinSetResult(interp, text.c_str(), 0);
    return OXLIN_ERROR;
}

static int enum_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4106);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int last = argc;
    bool quiet = false;
    // Only a -nocomplain in the last word is an option.
    if (strcmp(argv[argc - 1], "-nocomplain") == 0) {
        quiet = true;
        last--;
    }
    std::string joined;
    // The words are joined and then split as one list, so "enum A B = 5 C" and "enum {A B = 5 C}"
    // give the same items.
    for (int i = 1; i < last; i++) {
        if (i > 1) joined += ' ';
        joined += argv[i];
    }
    char** items = nullptr;
    int count = oxlinSplitList(joined.c_str(), &items, 0, 0);
    auto item = [&](int i) -> const char* { return items[i] ? items[i] : ""; };

    int32_t counter = 0;
    int32_t defined = 0;
    int code = OXLIN_OK;
    for (int i = 0; i < count;) {
        const char* name = item(i);
        // An assignment needs two more items, so a trailing "X =" defines X and then a constant
        // named "=".
        bool assigned = i + 2 < count && strcmp(item(i + 1), "=") == 0;
        // Without -nocomplain, an existing name ends the command. With it, the name is skipped
        // without advancing the counter or the count of names defined.
        if (oxlinGetVar(interp, name, -1)) {
            if (!quiet) {
                code = enum_fails(interp, std::string("enum: Const ") + name + " already defined\r\n");
                break;
            }
            // A name passed over takes its "= script" with it.
            i += assigned ? 3 : 1;
            continue;
        }
        if (assigned) {
            std::string script = item(i + 2);
            // The script's result must be an integer. With "A B = 5 C", the constants are A = 0, B
            // = 5 and C = 6, and the result is 3.
            int evaluated = oxlinEval(interp, script.c_str());
            const char* value = interp->result ? interp->result : "";
            if (evaluated != OXLIN_OK || !isinteger(value)) {
                code = enum_fails(interp, std::string("enum: Syntax error ") + name + " = " + script + "\r\n");
                break;
            }
            std::string text(value);
            // A failing oxlinSetConst ends the command with no message added here.
            if (oxlinSetConst(interp, name, text.c_str(), 0, 0) != 0) {
                code = OXLIN_ERROR;
                break;
            }
            counter = strtoint32(text.c_str());
            i += 3;
        } else {
            if (oxlinSetConst(interp, name, formatstr("%li", counter).c_str(), 0, 0) != 0) {
                code = OXLIN_ERROR;
                break;
            }
            i++;
        }
        counter = (int32_t)((uint32_t)counter + 1);  // wraps as a 32-bit count
        defined++;
    }
    // Constants defined before a failure stay defined. On failure, the result keeps the failure
    // text or whatever oxlinSetConst left.
    strarrayfree(&items, count);
    if (code == OXLIN_OK) oxlinSetResult(interp, formatstr("%li", defined).c_str(), 0);
    return code;
}

int oxlinCommandEnum(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandEnum", [&] { return enum_command(interp, argc, argv); });
}
