// The start-up constants and variables every new interpreter is given.
#include "interp/procs/startup.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "incw/dates.h"
#include "incw/product.h"
#include "incw/winsys.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "interp/varaccess.h"
#include "platform/environment.h"
#include "platform/sysinfo.h"

namespace {

// EscapeString's heap text is copied into the string and freed; a NULL input or a NULL return
// gives an empty string.
std::string escaped(const char* text) {
    char* e = EscapeString(text ? text : "");
    std::string s = e ? e : "";
    free(e);
    return s;
}

// Every start-up constant but tcl_cli goes through here with the same flags.
void constant(OxlinInterp* interp, const char* name, const std::string& value) {
    oxlinSetConst(interp, name, value.c_str(), 1, 0);
}

// An array of escaped values made constant and protected; refused like a constant when
// the name exists.
void constant_array(OxlinInterp* interp, const char* name, const std::vector<std::pair<std::string, std::string>>& items) {
    // An existing name is only reported: no item is written and its flags stay as they were.
    if (oxlinVarExists(interp, name)) {
        oxlinReportError(interp, "%s: Variable '%s' already exists\r\n", "const", name);
        return;
    }
    // Each value is escaped before it is stored, while keys are stored as given.
    for (const auto& item : items)
        oxlinSetArrayItem(interp, name, item.first.c_str(), escaped(item.second.c_str()).c_str(), 0, 0, 0);
    oxlinSetConstFlag(interp, name);
    // Protection is set only when the lookup finds the variable.
    if (OxlinVar* v = oxlinGetVar(interp, name, -1)) v->is_protected = 1;
}

// The build's date and time: yyyy/Mmm/dd@hh:mm:ss.
std::string build_date() {
    // A NULL date leaves only "@" and the time, as in "@12:00:00".
    char* date = builddatetext(__DATE__);
    std::string text = date ? date : "";
    free(date);
    return text + "@" + __TIME__;
}

}  // namespace

void oxlinSetStartupVars(OxlinInterp* interp, int count, char** args) {
    if (!interp) return;
    SourceLineGuard line(2115);
    char program[4096];
    // exe_name is created only when the program path could be read.
    if (sysinfo_program_path(program, sizeof program)) constant(interp, "exe_name", escaped(program));
    // args[0] is the fixed entry. With count 3 and {fixed, "prog", "x"}, argv0 is "prog", argc is
    // "2", and argv(0) is "prog" and argv(1) is "x". With count 1 or NULL args, argv0 is empty,
    // argc is "0" and no argv array exists.
    bool have_args = args && count > 1;
    constant(interp, "argv0", have_args && args[1] ? args[1] : "");
    constant(interp, "argc", std::to_string(have_args ? count - 1 : 0));
    if (have_args) {
        std::vector<std::pair<std::string, std::string>> items;
        for (int i = 1; i < count; i++) items.emplace_back(std::to_string(i - 1), args[i] ? args[i] : "");
        constant_array(interp, "argv", items);
    }
    std::vector<std::pair<std::string, std::string>> env;
    for (const std::string& entry : environment_entries()) {
        size_t eq = entry.find('=');
        // Entries with no '=' or an empty name are skipped, and the value runs from the first '=',
        // so "A=b=c" gives A the value "b=c".
        if (eq == 0 || eq == std::string::npos) continue;
        env.emplace_back(entry.substr(0, eq), entry.substr(eq + 1));
    }
    // env is created even when no entry was kept.
    constant_array(interp, "env", env);
    constant(interp, "tcl_precision", "2");
    constant(interp, "tcl_version", k_product_version);
    if (_config_path[0]) constant(interp, "tcl_config", escaped(_config_path));
    constant(interp, "tcl_threaded", "0");
    // tcl_cli alone is set with a last flag of 1.
    oxlinSetConst(interp, "tcl_cli", "0", 1, 1);
    constant(interp, "tcl_date", build_date());
    constant(interp, "win64", IsWow64() ? "True" : "False");
    constant(interp, "NAN", "-1.#IND00000000000");
    constant(interp, "pi", "3.14159265358979323");
    constant(interp, "qbf", "The quick brown fox jumps over the lazy dog");
    constant(interp, "eof", "-1");
    constant(interp, "true", "1");
    constant(interp, "false", "0");
    // These two are plain variables, not constants.
    oxlinSetVar(interp, "autoexec_ran", "0", -1);
    oxlinSetVar(interp, "tcl_cgi", "0", -1);
}
