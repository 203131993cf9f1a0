// The info ensemble: questions about the interpreter, its variables,
// procedures and call frames, the script, the machine and its network.
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/common/machine.h"
#include "commands/lang/reflection.h"
#include "commands/lang/textutil.h"
#include "incw/files.h"
#include "incw/format.h"
#include "incw/strings.h"
#include "incw/winsys.h"
#include "interp/evaluator.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"

char _lib_dir[261] = "";

namespace {

constexpr const char* k_version = "1.26";

// The network items that the hostname command answers for info.
const char* const network_items[] = {
    "adapter_count", "adapter_id",  "adapter_index",  "adapter_name",  "adapter_type",  "dhcp_enabled",
    "dhcp_end",      "dhcp_server", "dhcp_start",     "domain",        "fmac_address",  "gateway",
    "hostname",      "ip_address",  "mac_address",    "netmask",       "primary_dns",   "primary_wins",
    "secondary_dns", "secondary_wins",
};

// The word begins with "mem" in any case: a memory figure.
bool is_memory_word(const char* word) {
    return text_lower(word[0]) == 'm' && text_lower(word[1]) == 'e' && text_lower(word[2]) == 'm';
}

bool is_network_item(const char* word) {
    for (const char* item : network_items)
        if (text_eqi(word, item)) return true;
    return false;
}

int answer(OxlinInterp* interp, const char* text) {
    oxlinSetResult(interp, text, 0);
    return OXLIN_OK;
}

// A heap text as the result, freed; the empty text for NULL.
int answer_heap(OxlinInterp* interp, char* text) {
    oxlinSetResult(interp, text ? text : "", 0);
    free(text);
    return OXLIN_OK;
}

int unknown(OxlinInterp* interp, char** argv) {
    oxlinReportError(interp, "%s: Unknown argument '%s'\r\n", argv[0], argv[1]);
    return OXLIN_ERROR;
}

// The start-up variable exe_name, or NULL when there is none.
const OxlinVar* exe_name(OxlinInterp* interp) { return oxlinGetVar(interp, "exe_name", 0); }

// info alone: the version lines and the command count.
int summary(OxlinInterp* interp) {
    std::string text = "Tcl Version\t";
    text += k_version;
    text += "\r\n";
    char* windows = GetWinVerString(0, 0, 0);
    if (windows && *windows) {
        text += "Windows:\t";
        text += windows;
        text += "\r\n";
    }
    free(windows);
    const OxlinVar* exe = exe_name(interp);
    if (exe && exe->val && *exe->val) {
        std::string path = exe->val;
        UnescapeString(path.data());
        text += "Executable:\t";
        text += path.c_str();
        text += "\r\n";
    }
    text += formatstr("Commands:\t%li\r\n", interp->command_counter);
    return answer(interp, text.c_str());
}

int script_path(OxlinInterp* interp) {
    return answer_heap(interp, _script_path[0] ? EscapeString(_script_path) : nullptr);
}

int script_folder(OxlinInterp* interp) {
    if (!_script_path[0]) return answer(interp, "{}");
    char full[PATHBUF + 1] = "";
    char folder[PATHBUF + 1] = "";
    fullpath(_script_path, full);
    getdirpart(full, folder, sizeof folder);
    return answer_heap(interp, EscapeString(folder));
}

int lib_folder(OxlinInterp* interp) {
    std::string text;
    if (_lib_dir[0]) {
        char* escaped = EscapeString(_lib_dir);
        if (escaped) text = escaped;
        free(escaped);
    }
    text += "/lib";
    return answer(interp, text.c_str());
}

// Runs a handler of another command under the word at argv[0].
int run_as(OxlinInterp* interp, OxlinCmdProc handler, int argc, char** argv) {
    return handler(interp, argc, argv, nullptr);
}

// info with one subcommand word.
int one_word(OxlinInterp* interp, char** argv) {
    const char* sub = argv[1];
    // First: the simulation asks for it in every movement.
    if (text_eqi(sub, "procname")) {
        const char* name = interp->callframe->procname;
        return answer(interp, name ? name : "");
    }
    if (text_eqi(sub, "commands")) return run_as(interp, oxlinCommandCommands, 1, argv + 1);
    if (text_eqi(sub, "procs")) return run_as(interp, oxlinCommandProcs, 1, argv + 1);
    if (text_eqi(sub, "functions")) return run_as(interp, oxlinCommandFunctions, 1, argv + 1);
    if (text_eqi(sub, "vars") || text_eqi(sub, "locals") || text_eqi(sub, "globals"))
        return oxlinInfoVars(interp, 2, argv);
    if (text_eqi(sub, "level") || text_eqi(sub, "frame"))
        return answer(interp, formatstr("%li", interp->callframe->level).c_str());
    if (text_eqi(sub, "cmdcount")) return answer(interp, formatstr("%lu", (uint32_t)interp->command_counter).c_str());
    if (text_eqi(sub, "patchlevel")) return answer(interp, "0");
    if (text_eqi(sub, "tclversion")) return answer(interp, k_version);
    if (text_eqi(sub, "executablename") || text_eqi(sub, "nameofexecutable")) {
        const OxlinVar* exe = exe_name(interp);
        if (exe) return answer(interp, exe->val ? exe->val : "");
        return text_eqi(sub, "executablename") ? answer(interp, "") : OXLIN_OK;
    }
    if (text_eqi(sub, "script")) return script_path(interp);
    if (text_eqi(sub, "scriptpath")) return script_folder(interp);
    if (text_eqi(sub, "lib")) return lib_folder(interp);
    if (text_eqi(sub, "encrypted")) return answer(interp, _encrypted_script ? "1" : "0");
    if (text_eqi(sub, "is_dll")) return answer(interp, "0");
    if (text_eqi(sub, "disks")) return oxlinInfoDisks(interp);
    if (is_memory_word(sub)) return oxlinInfoMemory(interp, sub);
    if (text_eqi(sub, "monitorcount")) return oxlinInfoMonitorCount(interp);
    if (text_eqi(sub, "is_networked")) return oxlinInfoIsNetworked(interp);
    if (text_eqi(sub, "guid")) return answer_heap(interp, GetGuidString());
    if (text_eqi(sub, "is_elevated")) return run_as(interp, oxlinCommandIsElevated, 1, argv + 1);
    if (text_eqi(sub, "username")) return run_as(interp, oxlinCommandUsername, 1, argv + 1);
    if (text_eqi(sub, "winver")) return oxlinInfoWinver(interp, 0, argv + 2);
    if (is_network_item(sub)) return run_as(interp, oxlinCommandHostname, 1, argv + 1);
    if (text_eqi(sub, "args")) return oxlinWrongArgs(interp, 2, argv);
    return unknown(interp, argv);
}

// info with a subcommand and further words.
int more_words(OxlinInterp* interp, int argc, char** argv) {
    const char* sub = argv[1];
    if (text_eqi(sub, "exists")) return run_as(interp, oxlinCommandIsSet, argc - 1, argv + 1);
    if (text_eqi(sub, "procs")) return run_as(interp, oxlinCommandProcs, argc - 1, argv + 1);
    if (text_eqi(sub, "commands")) return run_as(interp, oxlinCommandCommands, argc - 1, argv + 1);
    if (text_eqi(sub, "vars") || text_eqi(sub, "locals") || text_eqi(sub, "globals"))
        return oxlinInfoVars(interp, argc, argv);
    if (text_eqi(sub, "args") || text_eqi(sub, "body")) return oxlinInfoArgs(interp, argc, argv);
    if (text_eqi(sub, "default")) return oxlinInfoDefault(interp, argc, argv);
    if (text_eqi(sub, "argcount")) return oxlinInfoArgcount(interp, argc, argv);
    if (text_eqi(sub, "level")) return oxlinInfoLevel(interp, argc, argv);
    if (text_eqi(sub, "frame")) return answer(interp, formatstr("%li", interp->callframe->level).c_str());
    if (text_eqi(sub, "disksize") || text_eqi(sub, "disktype")) return oxlinInfoDrive(interp, argc, argv);
    if (text_eqi(sub, "winver")) return oxlinInfoWinver(interp, argc - 2, argv + 2);
    if (is_network_item(sub)) return run_as(interp, oxlinCommandHostname, argc - 1, argv + 1);
    return unknown(interp, argv);
}

}  // namespace

int oxlinCommandInfo(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51100);
    if (argc < 2) return summary(interp);
    return oxlinGuarded("info", [&] { return argc == 2 ? one_word(interp, argv) : more_words(interp, argc, argv); });
}
