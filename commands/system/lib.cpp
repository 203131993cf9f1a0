// lib: loadable command modules. A module is a shared object that exports a
// list of command names, the handler export of each, and the other functions
// of interp/module_api.h; lib registers the handlers as commands, hands the
// module the interpreter's routine table, and unloads it again.
#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "commands/system/system.h"
#include "incw/files.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/cmdtable.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/module_api.h"
#include "interp/options.h"
#include "interp/varaccess.h"
#include "platform/modules.h"

namespace {

// One loaded module.
struct LibModule {
    std::string name;   // the key: the library's base name
    void* handle;       // the open library
    void* spare;        // never read
};

// Every module loaded in the process, in load order.
std::vector<LibModule> _lib_modules;

// Case-insensitive linear search by key; answers the index or -1. An index stays valid only until
// remove_module shifts the later entries down.
int find_module(const char* key) {
    for (size_t i = 0; i < _lib_modules.size(); i++)
        if (strcasecmp(_lib_modules[i].name.c_str(), key) == 0) return (int)i;
    return -1;
}

// The words of a command, as the options and the module name read them.
struct LibOptions {
    bool list = false, nocomplain = false, verbose = false, unload = false, replace = false;
    bool info = false, modules = false, commands = false, description = false, loaded = false;
};

// Every word is matched against every option, in any case, wherever it stands, so the module name
// itself sets a flag when it equals an option word; unknown words are ignored.
LibOptions read_lib_options(int argc, char** argv) {
    LibOptions o;
    struct {
        const char* word;
        bool LibOptions::*flag;
    } const table[] = {
        {"-list", &LibOptions::list},         {"-nocomplain", &LibOptions::nocomplain},
        {"-verbose", &LibOptions::verbose},   {"-unload", &LibOptions::unload},
        {"-replace", &LibOptions::replace},   {"-info", &LibOptions::info},
        {"-modules", &LibOptions::modules},   {"-commands", &LibOptions::commands},
        {"-description", &LibOptions::description}, {"-loaded", &LibOptions::loaded},
    };
    for (int i = 1; i < argc; i++)
        for (const auto& row : table)
            if (strcasecmp(argv[i], row.word) == 0) o.*(row.flag) = true;
    return o;
}

// A path longer than PATHBUF gives an empty key rather than overflowing base.
std::string key_of(const char* path) {
    char base[PATHBUF + 1];
    if (strlen(path) > (size_t)PATHBUF) return "";
    getbasename(path, base);
    return base;
}

// The entries of a module's list: up to count of them, or to the first NULL.
std::vector<const char*> read_module_names(char** list, int count) {
    std::vector<const char*> entries;
    if (!list) return entries;
    // Stops at count entries or at the first NULL, whichever comes first; a count of zero or below
    // gives no entries.
    for (int i = 0; i < count && list[i]; i++) entries.push_back(list[i]);
    return entries;
}

template <typename Fn>
Fn export_of(void* handle, const char* name) {
    // Callers treat a null pointer as a missing export.
    return reinterpret_cast<Fn>(module_symbol(handle, name));
}

// The library is closed before its entry is erased; the indexes of later modules drop by one.
void remove_module(int index) {
    module_close(_lib_modules[index].handle);
    _lib_modules.erase(_lib_modules.begin() + index);
}

// The seventeen routines go in a fixed order that the module's function must take them in; its
// answer is checked against oxlin_module_routine_count.
int hand_over_routines(OxlinExportCommonRoutinesFn give) {
    return give(oxlinGetVar, oxlinSetVar, strappend, strfree, oxlinFrameAtLevel, oxlinFindCommand,
                oxlinGetCommand, oxlinSplitList, strarrayfree, oxlinSetResult, malloc, free,
                oxlinGetArrayItem, oxlinSetArrayItem, strarrayappend, oxlinDeleteVar, oxlinSet);
}

int run_lib(OxlinInterp* interp, int argc, char** argv) {
    const char* cmd = argv[0];
    const LibOptions o = read_lib_options(argc, argv);
    // Debug mode makes the load and unload messages appear without -verbose.
    const bool noisy = o.verbose || _debug_mode;
    // A failure with a message: silent with -nocomplain.
    auto complain = [&](auto... args) {
        if (o.nocomplain) return OXLIN_OK;
        oxlinReportError(interp, args...);
        return OXLIN_ERROR;
    };

    // With -loaded the name is argv[2] when argv[1] is -loaded, else argv[1]; the name is not
    // unescaped and gets no suffix.
    if (o.loaded && argc >= 3) {
        const char* name = strcasecmp(argv[1], "-loaded") == 0 ? argv[2] : argv[1];
        oxlinSetResult(interp, find_module(key_of(name).c_str()) >= 0 ? "1" : "0", -1);
        return OXLIN_OK;
    }
    // The keys are joined by spaces in load order, and any other words are ignored.
    if (o.modules) {
        std::string keys;
        for (const LibModule& m : _lib_modules) {
            if (!keys.empty()) keys += ' ';
            keys += m.name;
        }
        oxlinSetResult(interp, keys.c_str(), (int)keys.size());
        return OXLIN_OK;
    }

    // The library's file name: a name with a folder names that file exactly.
    std::string file = argv[1];
    // Only a name with a folder is unescaped; a bare name is used as it stands.
    if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos) {
        if (file.size() > (size_t)PATHBUF) {
            oxlinReportError(interp, "%s: Failed to link to library %s\r\n", cmd, argv[1]);
            return OXLIN_ERROR;
        }
        std::vector<char> copy(file.begin(), file.end());
        copy.push_back(0);
        UnescapeString(copy.data());
        file = copy.data();
    }
    {
        const size_t slash = file.find_last_of("/\\");
        const size_t dot = file.find_last_of('.');
        // The suffix is added when the last path part has no dot: "mods/net" and "my.mods/net"
        // both get ".so", while "net.v2" is kept.
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) file += ".so";
    }
    // The length is checked again, since the suffix may push it past PATHBUF.
    if (file.size() > (size_t)PATHBUF) {
        oxlinReportError(interp, "%s: Failed to link to library %s\r\n", cmd, file.c_str());
        return OXLIN_ERROR;
    }
    const std::string key = key_of(file.c_str());
    int index = find_module(key.c_str());

    if (index >= 0 && o.verbose && !o.unload) out_printf("lib: Module %s already loaded\r\n", key.c_str());
    if (o.unload) {
        if (index < 0) return complain("%s: Module '%s' is not loaded\r\n", cmd, key.c_str());
        // A module without _lib_cleanup can always be unloaded; cleanup(0) answering 255 refuses
        // the unload.
        auto cleanup = export_of<OxlinLibCleanupFn>(_lib_modules[index].handle, "_lib_cleanup");
        if (cleanup && cleanup(0) == 255) return complain("%s: Module is busy. Can't be unloaded\r\n", cmd);
    }

    if (o.commands) {
        if (index < 0) return complain("%s: Module '%s' is not loaded\r\n", cmd, key.c_str());
        void* h = _lib_modules[index].handle;
        auto names = export_of<OxlinGetCommandListFn>(h, "_get_command_list");
        auto count = export_of<OxlinGetExportCountFn>(h, "_get_export_count");
        char** list = names ? names() : nullptr;
        // Both the list and the count export are needed to name the commands.
        if (!list || !count) return complain("%s: Failed to link to exports in '%s'\r\n", cmd, key.c_str());
        std::string answer;
        for (const char* name : read_module_names(list, count())) {
            if (!answer.empty()) answer += ' ';
            answer += name;
        }
        oxlinSetResult(interp, answer.c_str(), (int)answer.size());
        return OXLIN_OK;
    }

    if (o.info) {
        if (index < 0) return complain("%s: Module '%s' is not loaded\r\n", cmd, key.c_str());
        void* h = _lib_modules[index].handle;
        auto version = export_of<OxlinGetDllVersionFn>(h, "_get_dll_version");
        auto date = export_of<OxlinGetDllDateFn>(h, "_get_dll_date");
        // A missing version or date export fails without a message, even without -nocomplain.
        if (!version || !date) return OXLIN_ERROR;
        const char* when = date();
        char buf[400];
        // The version is divided by 100 to two decimals (123 gives "1.23"), the date is cut to 300
        // characters, and the handle shows as its low 32 bits in hex; the 400-byte buffer holds
        // all three.
        snprintf(buf, sizeof buf, "%.2f %.300s 0x%x", version() * 0.01, when ? when : "",
                 (uint32_t)(uintptr_t)h);
        oxlinSetResult(interp, buf, -1);
        return OXLIN_OK;
    }

    // A loaded module with neither -unload nor -replace answers its description with -description
    // and is refused otherwise.
    if (index >= 0 && !o.unload && !o.replace) {
        if (o.description) {
            auto comment = export_of<OxlinGetDllCommentFn>(_lib_modules[index].handle, "_get_dll_comment");
            const char* text = comment ? comment() : nullptr;
            oxlinSetResult(interp, text ? text : "", -1);
            return OXLIN_OK;
        }
        return complain("%s: Library '%s' already loaded\r\n", cmd, key.c_str());
    }
    // A module is opened only when not already loaded; -replace reuses the open handle.
    if (index < 0) {
        void* handle = module_open(file.c_str());
        // -nocomplain does not hide a library that cannot be loaded.
        if (!handle) {
            oxlinReportError(interp, "%s: Failed to link to library %s\r\n", cmd, file.c_str());
            return OXLIN_ERROR;
        }
        // The module is recorded before its commands are registered, so the failure path below
        // must remove it again.
        _lib_modules.push_back(LibModule{key, handle, nullptr});
        index = (int)_lib_modules.size() - 1;
    }

    void* h = _lib_modules[index].handle;
    auto functions = export_of<OxlinGetFunctionListFn>(h, "_get_function_list");
    auto names = export_of<OxlinGetCommandListFn>(h, "_get_command_list");
    auto count_of = export_of<OxlinGetExportCountFn>(h, "_get_export_count");
    auto give = export_of<OxlinExportCommonRoutinesFn>(h, "_export_common_routines");
    // _lib_init runs on each load or replace, never on unload.
    if (!o.unload) {
        auto init = export_of<OxlinLibInitFn>(h, "_lib_init");
        if (init) init();
    }

    int32_t count = 0;
    std::string listed;
    // The commands this load entered, with their handlers, to undo it.
    std::vector<std::pair<std::string, OxlinCmdProc>> registered;
    char** flist = functions ? functions() : nullptr;
    char** clist = names ? names() : nullptr;
    // Missing lists are only reported; the code goes on, so the result becomes 0 and an unload
    // still removes the module.
    if (!flist || !clist || !count_of) {
        if (!o.nocomplain) oxlinReportError(interp, "%s: No exported functions found\r\n", cmd);
    } else {
        const int n = count_of();
        const std::vector<const char*> fnames = read_module_names(flist, n);
        const std::vector<const char*> cnames = read_module_names(clist, n);
        // Function name i is paired with command name i; both lists are cut to the same count, but
        // a NULL can end the command list early, and the later handlers are then skipped.
        for (size_t i = 0; i < fnames.size(); i++) {
            auto handler = export_of<OxlinCmdProc>(h, fnames[i]);
            if (!handler) {
                if (!o.nocomplain)
                    oxlinReportError(interp, "%s: No exported DLL function '%s' in library %s\r\n", cmd,
                                     fnames[i], file.c_str());
                continue;
            }
            if (o.unload) {
                // On unload, a handler counts only when unregistering answers 1.
                if (oxlinUnregisterCommandsByHandler(interp, handler) == 1) count++;
                continue;
            }
            if (i >= cnames.size()) continue;
            const char* name = cnames[i];
            // -replace drops any command of that name first, so the registration below does not
            // collide.
            if (o.replace) oxlinUnregisterCommand(interp, name);
            const int answer = oxlinRegisterCommand(interp, name, handler, nullptr, 0);
            // An answer of 8 is reported as an existing command, 0 is success, and any other
            // answer is a failed registration.
            if (answer == 8) {
                if (!o.nocomplain) oxlinReportError(interp, "lib: Command '%s' already defined\r\n", name);
            } else if (answer == 0) {
                count++;
                registered.emplace_back(name, handler);
                if (noisy) out_printf("%s: Loaded command '%s'\r\n", cmd, name);
                if (o.list) {
                    if (!listed.empty()) listed += ' ';
                    listed += name;
                }
            } else if (!o.nocomplain) {
                oxlinReportError(interp, "%s: Failed to register command '%s' -> '%s'\r\n", cmd, name,
                                 fnames[i]);
            }
        }
    }

    if (o.unload) {
        remove_module(index);
        if (noisy) out_printf("%s: Unloaded '%s'\r\n", cmd, file.c_str());
        oxlinSetIntResult(interp, count);
        return OXLIN_OK;
    }
    // The result is set before the routines are handed over; if that fails, the error replaces the
    // outcome.
    if (noisy) out_printf("%s: Loaded %s - %li command(s)'\r\n", cmd, file.c_str(), count);
    if (o.list) oxlinSetResult(interp, listed.c_str(), (int)listed.size());
    else oxlinSetIntResult(interp, count);

    // A module without _export_common_routines keeps its commands without getting the routine
    // table.
    if (give) {
        const int answer = hand_over_routines(give);
        if (answer != oxlin_module_routine_count) {
            // Only what this load entered goes: a command of the same name
            // that was there before stays.
            for (const auto& [name, handler] : registered) {
                // Checking the handler keeps a same-named command that another module or an
                // earlier definition owns.
                const OxlinCmd* entry = oxlinGetCommand(interp, name.c_str());
                if (entry && entry->handler == handler) oxlinUnregisterCommand(interp, name.c_str());
            }
            remove_module(index);
            oxlinReportError(interp,
                             "lib: Error exporting common functions for '%s'. Check library version "
                             "(%li export(s))\r\n",
                             key.c_str(), (int32_t)answer);
            return OXLIN_ERROR;
        }
    }
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandLib(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6120);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // Exceptions from run_lib are caught by oxlinGuarded and reported under the command's word.
    return oxlinGuarded(oxlinGuardUnhandled(argv[0]), [&] { return run_lib(interp, argc, argv); });
}
