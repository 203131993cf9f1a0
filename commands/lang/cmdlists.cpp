// The listings of commands, procedures and expression functions, and the
// tests whether a command, a procedure or a function of a name exists.
#include <cstring>
#include <string>

#include "commands/lang/reflection.h"
#include "incw/search.h"
#include "interp/cmdtable.h"
#include "interp/expr.h"
#include "interp/interp.h"

namespace {

// The names of the table that match the pattern (every name without one),
// procedures only when asked, as list text.
std::string command_names(OxlinInterp* interp, const char* pattern, bool procs_only) {
    // The loop walks the command table in order and joins each matching name with oxlinAppendName,
    // so the text is empty when nothing matches.
    std::string list;
    for (int32_t i = 0; i < interp->command_count; i++) {
        const OxlinCmd& cmd = interp->commands[i];
        if (procs_only && !cmd.is_proc) continue;
        // A command with a null name is matched as empty text and appears in the list as {}.
        if (pattern && !wildcmp(cmd.name ? cmd.name : "", pattern, 1)) continue;
        oxlinAppendName(list, cmd.name);
    }
    return list;
}

}  // namespace

// Names are separated by one space. An empty or null name becomes {}, and a name holding a space
// or tab is wrapped in braces so that it reads back as one element: appending "a b" to "x" gives
// "x {a b}". No other character causes the braces.
void oxlinAppendName(std::string& list, const char* name) {
    if (!list.empty()) list += ' ';
    if (!name || !*name) {
        list += "{}";
    } else if (strpbrk(name, " \t")) {
        list += '{';
        list += name;
        list += '}';
    } else {
        list += name;
    }
}

int oxlinCommandCommands(OxlinInterp* interp, int argc, char** argv, void*) {
    // The pattern is the optional second word, and further words are ignored. The result is set
    // even when the list is empty.
    std::string list = command_names(interp, argc > 1 ? argv[1] : nullptr, false);
    oxlinSetResult(interp, list.c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandProcs(OxlinInterp* interp, int argc, char** argv, void*) {
    // Without a procedure that matches, the result stays as it was.
    std::string list = command_names(interp, argc > 1 ? argv[1] : nullptr, true);
    if (!list.empty()) oxlinSetResult(interp, list.c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandFunctions(OxlinInterp* interp, int argc, char** argv, void*) {
    const char* pattern = argc > 1 ? argv[1] : nullptr;
    std::string list;
    // Every index below OXLIN_FUNCTION_COUNT is listed in index order, with the same wildcard test
    // and brace rules as the command table.
    for (int i = 0; i < OXLIN_FUNCTION_COUNT; i++) {
        const char* name = oxlinFunctName(i);
        if (!pattern || wildcmp(name, pattern, 1)) oxlinAppendName(list, name);
    }
    oxlinSetResult(interp, list.c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandIsCommand(OxlinInterp* interp, int argc, char** argv, void*) {
    // iscommand needs exactly one name, while isproc below accepts extra words and ignores them.
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinSetResult(interp, oxlinTruth(oxlinGetCommand(interp, argv[1]) != nullptr), 0);
    return OXLIN_OK;
}

int oxlinCommandIsProc(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const OxlinCmd* cmd = oxlinGetCommand(interp, argv[1]);
    oxlinSetResult(interp, oxlinTruth(cmd && cmd->is_proc), 0);
    return OXLIN_OK;
}

int oxlinCommandDefined(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // Flags are read from word 2 on, and unknown words are skipped. -funct outranks the other two,
    // and -proc outranks -command. With no flag, any command counts but a function does not.
    bool want_proc = false, want_command = false, want_funct = false;
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "-proc") == 0) want_proc = true;
        else if (strcmp(argv[i], "-command") == 0) want_command = true;
        else if (strcmp(argv[i], "-funct") == 0) want_funct = true;
    }
    bool yes;
    if (want_funct) {
        yes = false;
        // Function names are compared exactly with strcmp, not by wildcard, and the scan stops at
        // the first match.
        for (int i = 0; i < OXLIN_FUNCTION_COUNT && !yes; i++) yes = strcmp(oxlinFunctName(i), argv[1]) == 0;
    } else {
        const OxlinCmd* cmd = oxlinGetCommand(interp, argv[1]);
        if (!cmd) yes = false;
        else if (want_proc) yes = cmd->is_proc != 0;
        else if (want_command) yes = cmd->is_proc == 0;
        else yes = true;
    }
    oxlinSetResult(interp, oxlinTruth(yes), 0);
    return OXLIN_OK;
}
