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
#include "interp/directrun.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/subcommands.h"

// Empty by default; lib_folder escapes it and appends "/lib", so while it stays empty info lib
// answers just "/lib".
char _lib_dir[261] = "";

namespace {

// Reported both by info alone and by info tclversion.
constexpr const char* k_version = "1.26";

// The word begins with "mem" in any case: a memory figure.
bool is_memory_word(const char* word) {
    // The && chain stops at the first mismatch, so a word shorter than three characters is not
    // read past its terminator.
    return text_lower(word[0]) == 'm' && text_lower(word[1]) == 'e' && text_lower(word[2]) == 'm';
}

int answer(OxlinInterp* interp, const char* text) {
    // A length of 0 has the result taken up to the text's first NUL.
    oxlinSetResult(interp, text, 0);
    return OXLIN_OK;
}

// A heap text as the result, freed; the empty text for NULL.
int answer_heap(OxlinInterp* interp, char* text) {
    // The text is freed after the result is set, so callers pass only heap text; free of NULL does
    // nothing.
    oxlinSetResult(interp, text ? text : "", 0);
    free(text);
    return OXLIN_OK;
}

int unknown(OxlinInterp* interp, char** argv) {
    // The message names the command word and the first word after it, the one no row matched.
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
    // The Windows text is heap text; its line is added only when it is non-empty, and the pointer
    // is freed either way.
    char* windows = GetWinVerString(0, 0, 0);
    if (windows && *windows) {
        text += "Windows:\t";
        text += windows;
        text += "\r\n";
    }
    free(windows);
    const OxlinVar* exe = exe_name(interp);
    if (exe && exe->val && *exe->val) {
        // Unescaping works on a copy so the exe_name variable keeps its escaped text.
        std::string path = exe->val;
        UnescapeString(path.data());
        text += "Executable:\t";
        // c_str() is appended rather than the string because UnescapeString rewrites in place and
        // may leave characters after a new NUL inside the old length.
        text += path.c_str();
        text += "\r\n";
    }
    // The command count is printed signed here; info cmdcount prints the same counter cut to 32
    // bits unsigned.
    text += formatstr("Commands:\t%li\r\n", interp->command_counter);
    return answer(interp, text.c_str());
}

int script_path(OxlinInterp* interp) {
    // Without a script path the result is the empty text, since answer_heap maps NULL to it.
    return answer_heap(interp, _script_path[0] ? EscapeString(_script_path) : nullptr);
}

int script_folder(OxlinInterp* interp) {
    // Without a script the answer is "{}", the same text info disks gives when no drive qualifies.
    if (!_script_path[0]) return answer(interp, "{}");
    char full[PATHBUF + 1] = "";
    char folder[PATHBUF + 1] = "";
    // The script path is resolved to a full path before its folder part is cut off and escaped.
    fullpath(_script_path, full);
    getdirpart(full, folder, sizeof folder);
    return answer_heap(interp, EscapeString(folder));
}

int lib_folder(OxlinInterp* interp) {
    std::string text;
    if (_lib_dir[0]) {
        char* escaped = EscapeString(_lib_dir);
        // A failed escape leaves text empty, which yields "/lib" alone.
        if (escaped) text = escaped;
        free(escaped);
    }
    text += "/lib";
    return answer(interp, text.c_str());
}

// The network items; each handler runs with the words from the item on.
#define INFO_NETWORK_ROWS                                                                                      \
    {"adapter_count", oxlinNetworkAdapterCount, 0, 0, true}, {"adapter_id", oxlinNetworkItem, 0, 0, true},  \
        {"adapter_index", oxlinNetworkItem, 0, 0, true}, {"adapter_name", oxlinNetworkItem, 0, 0, true},    \
        {"adapter_type", oxlinNetworkItem, 0, 0, true}, {"dhcp_enabled", oxlinNetworkItem, 0, 0, true},     \
        {"dhcp_end", oxlinNetworkItem, 0, 0, true}, {"dhcp_server", oxlinNetworkItem, 0, 0, true},          \
        {"dhcp_start", oxlinNetworkItem, 0, 0, true}, {"domain", oxlinNetworkItem, 0, 0, true},             \
        {"fmac_address", oxlinNetworkItem, 0, 0, true}, {"gateway", oxlinNetworkItem, 0, 0, true},          \
        {"hostname", oxlinNetworkHostname, 0, 0, true}, {"ip_address", oxlinNetworkItem, 0, 0, true},       \
        {"mac_address", oxlinNetworkItem, 0, 0, true}, {"netmask", oxlinNetworkItem, 0, 0, true},           \
        {"primary_dns", oxlinNetworkItem, 0, 0, true}, {"primary_wins", oxlinNetworkItem, 0, 0, true},      \
        {"secondary_dns", oxlinNetworkItem, 0, 0, true}, {"secondary_wins", oxlinNetworkItem, 0, 0, true}

// Subcommands of info with one subcommand word.

int one_procname(OxlinInterp* interp, int, char**, void*) {
    // A frame whose procname is NULL answers the empty text.
    const char* name = interp->callframe->procname;
    return answer(interp, name ? name : "");
}

// argc is fixed at 2 since this table only runs when info has exactly two words; the last argument
// is the only difference from one_globals.
int one_vars(OxlinInterp* interp, int, char** argv, void*) { return oxlinInfoVars(interp, 2, argv, false); }

int one_globals(OxlinInterp* interp, int, char** argv, void*) { return oxlinInfoVars(interp, 2, argv, true); }

int one_level(OxlinInterp* interp, int, char**, void*) {
    // The current frame's level, as info level answers with no further word.
    return answer(interp, formatstr("%li", interp->callframe->level).c_str());
}

int one_cmdcount(OxlinInterp* interp, int, char**, void*) {
    // The counter is cast to 32 bits to match %lu, so a count past 4294967295 wraps here.
    return answer(interp, formatstr("%lu", (uint32_t)interp->command_counter).c_str());
}

// Shared by patchlevel and is_dll, both of which always answer "0".
int one_zero(OxlinInterp* interp, int, char**, void*) { return answer(interp, "0"); }

int one_tclversion(OxlinInterp* interp, int, char**, void*) { return answer(interp, k_version); }

// Without exe_name, executablename answers the empty text and
// nameofexecutable leaves the result alone.
int one_executablename(OxlinInterp* interp, int, char**, void*) {
    const OxlinVar* exe = exe_name(interp);
    return answer(interp, exe && exe->val ? exe->val : "");
}

int one_nameofexecutable(OxlinInterp* interp, int, char**, void*) {
    const OxlinVar* exe = exe_name(interp);
    return exe ? answer(interp, exe->val ? exe->val : "") : OXLIN_OK;
}

int one_script(OxlinInterp* interp, int, char**, void*) { return script_path(interp); }

int one_scriptpath(OxlinInterp* interp, int, char**, void*) { return script_folder(interp); }

int one_lib(OxlinInterp* interp, int, char**, void*) { return lib_folder(interp); }

int one_encrypted(OxlinInterp* interp, int, char**, void*) { return answer(interp, _encrypted_script ? "1" : "0"); }

int one_disks(OxlinInterp* interp, int, char**, void*) { return oxlinInfoDisks(interp); }

int one_monitorcount(OxlinInterp* interp, int, char**, void*) { return oxlinInfoMonitorCount(interp); }

int one_is_networked(OxlinInterp* interp, int, char**, void*) { return oxlinInfoIsNetworked(interp); }

int one_guid(OxlinInterp* interp, int, char**, void*) { return answer_heap(interp, GetGuidString()); }

// With no further words the winver helper gets a count of 0 and the word list from argv[2] on;
// more_winver passes argc - 2.
int one_winver(OxlinInterp* interp, int, char** argv, void*) { return oxlinInfoWinver(interp, 0, argv + 2); }

// info args alone lacks the procedure name, so it reports wrong arguments for the two words.
int one_args(OxlinInterp* interp, int, char** argv, void*) { return oxlinWrongArgs(interp, 2, argv); }

// A word no row has: a word beginning with "mem" in any case is a memory
// figure; anything else is unknown.
int one_unknown(OxlinInterp* interp, int, char** argv, void*) {
    // No row holds a mem word, so every memory figure, such as info memtotal, arrives through this
    // fallback.
    if (is_memory_word(argv[1])) return oxlinInfoMemory(interp, argv[1]);
    return unknown(interp, argv);
}

// Shifted rows run another command's handler with the words from the
// subcommand on, the subcommand as its command word.
const OxlinSubcommand ONE_WORD_ROWS[] = {
    // First: the simulation asks for it in every movement.
    {"procname", one_procname, 0, 0, false},
    {"commands", oxlinCommandCommands, 0, 0, true},
    {"procs", oxlinCommandProcs, 0, 0, true},
    {"functions", oxlinCommandFunctions, 0, 0, true},
    {"vars", one_vars, 0, 0, false},
    {"locals", one_vars, 0, 0, false},
    {"globals", one_globals, 0, 0, false},
    {"level", one_level, 0, 0, false},
    {"frame", one_level, 0, 0, false},
    {"cmdcount", one_cmdcount, 0, 0, false},
    {"patchlevel", one_zero, 0, 0, false},
    {"tclversion", one_tclversion, 0, 0, false},
    {"executablename", one_executablename, 0, 0, false},
    {"nameofexecutable", one_nameofexecutable, 0, 0, false},
    {"script", one_script, 0, 0, false},
    {"scriptpath", one_scriptpath, 0, 0, false},
    {"lib", one_lib, 0, 0, false},
    {"encrypted", one_encrypted, 0, 0, false},
    {"is_dll", one_zero, 0, 0, false},
    {"disks", one_disks, 0, 0, false},
    {"monitorcount", one_monitorcount, 0, 0, false},
    {"is_networked", one_is_networked, 0, 0, false},
    {"guid", one_guid, 0, 0, false},
    {"is_elevated", oxlinCommandIsElevated, 0, 0, true},
    {"username", oxlinCommandUsername, 0, 0, true},
    {"winver", one_winver, 0, 0, false},
    INFO_NETWORK_ROWS,
    {"args", one_args, 0, 0, false},
};

// Subcommands of info with a subcommand and further words.

int more_vars(OxlinInterp* interp, int argc, char** argv, void*) { return oxlinInfoVars(interp, argc, argv, false); }

int more_globals(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinInfoVars(interp, argc, argv, true);
}

int more_args(OxlinInterp* interp, int argc, char** argv, void*) { return oxlinInfoArgs(interp, argc, argv); }

int more_body(OxlinInterp* interp, int argc, char** argv, void*) { return oxlinInfoBody(interp, argc, argv); }

int more_default(OxlinInterp* interp, int argc, char** argv, void*) { return oxlinInfoDefault(interp, argc, argv); }

int more_argcount(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinInfoArgcount(interp, argc, argv);
}

// info level N goes here; info level alone went to one_level in the other table.
int more_level(OxlinInterp* interp, int argc, char** argv, void*) { return oxlinInfoLevel(interp, argc, argv); }

// Disk size and type use argv[2], the drive word after the subcommand.
int more_disksize(OxlinInterp* interp, int argc, char** argv, void*) { return oxlinInfoDisksize(interp, argc, argv); }

int more_disktype(OxlinInterp* interp, int argc, char** argv, void*) { return oxlinInfoDisktype(interp, argc, argv); }

int more_winver(OxlinInterp* interp, int argc, char** argv, void*) {
    // The helper sees only the words after "info winver".
    return oxlinInfoWinver(interp, argc - 2, argv + 2);
}

// Unlike one_unknown, no mem fallback applies once further words follow.
int more_unknown(OxlinInterp* interp, int, char** argv, void*) { return unknown(interp, argv); }

// Here "frame" still maps to one_level, which ignores the extra words, while "level" reads them;
// the network rows appear in both tables so an item answers with or without further words.
const OxlinSubcommand MORE_WORDS_ROWS[] = {
    {"exists", oxlinCommandIsSet, 0, 0, true},
    {"procs", oxlinCommandProcs, 0, 0, true},
    {"commands", oxlinCommandCommands, 0, 0, true},
    {"vars", more_vars, 0, 0, false},
    {"locals", more_vars, 0, 0, false},
    {"globals", more_globals, 0, 0, false},
    {"args", more_args, 0, 0, false},
    {"body", more_body, 0, 0, false},
    {"default", more_default, 0, 0, false},
    {"argcount", more_argcount, 0, 0, false},
    {"level", more_level, 0, 0, false},
    {"frame", one_level, 0, 0, false},
    {"disksize", more_disksize, 0, 0, false},
    {"disktype", more_disktype, 0, 0, false},
    {"winver", more_winver, 0, 0, false},
    INFO_NETWORK_ROWS,
};

// A subcommand means one thing alone and another with further words, so info
// keeps two ensembles and the count of words chooses between them.
const OxlinEnsemble ONE_WORD = {OXLIN_SUBCOMMANDS(ONE_WORD_ROWS), OXLIN_SUB_ANYCASE, one_unknown, nullptr, nullptr};
const OxlinEnsemble MORE_WORDS = {OXLIN_SUBCOMMANDS(MORE_WORDS_ROWS), OXLIN_SUB_ANYCASE, more_unknown, nullptr,
                                  nullptr};

}  // namespace

int oxlinCommandInfo(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51100);
    // With no subcommand, info answers the summary of version, Windows, executable and command
    // count.
    if (argc < 2) return summary(interp);
    // Exactly two words select the one-word table: "info level" answers the current level, "info
    // level 2" runs oxlinInfoLevel.
    const OxlinEnsemble* ensemble = argc == 2 ? &ONE_WORD : &MORE_WORDS;
    // The lambda captures by reference and runs inside oxlinGuarded under the name "info".
    return oxlinGuarded("info", [&] { return oxlinRunSubcommand(interp, ensemble, argc, argv, nullptr); });
}

// The evaluator runs info exists of a variable or an element itself while this handler is the command's.
static const bool info_is_builtin = (oxlinMarkBuiltin(oxlinCommandInfo, OXLIN_BUILTIN_INFO), true);
