// The option and autoexec commands: showing, querying, setting, pushing,
// popping and resetting the interpreter switches.
#include <strings.h>

#include <string>

#include "commands/lang/lang.h"
#include "incw/console.h"
#include "incw/files.h"
#include "incw/stdout.h"
#include "interp/interp.h"
#include "interp/options.h"

namespace {

// These indexes follow the order of switch_names, so a name's position in that table is its
// switch.
enum { SW_AUTOEXEC, SW_ECHO, SW_ESCAPE, SW_EXPRESSION, SW_PREPROCESSOR, SW_STACKTRACE, SW_BREAKPOINT };
const char* const switch_names[] = {"autoexec",     "echo",       "escape",    "expression",
                                    "preprocessor", "stacktrace", "breakpoint"};

// The slots are copied from the live values once, on the first option call, so a pop before any
// push restores the values held at that first call.
bool slots_filled = false;

void fill_slots() {
    _opt_autoexec_slot = _opt_autoexec;
    _opt_echo_slot = _opt_echo;
    _opt_escape_slot = _opt_escape;
    _opt_expression_off_slot = _opt_expression_off;
    _opt_preprocessor_slot = _opt_preprocessor;
    _opt_stacktrace_slot = _opt_stacktrace;
    _opt_breakpoint_slot = _opt_breakpoint;
}

// The configured value of a switch; 1 when one was found.
int configured(const char* key, int16_t* value) {
    return inigetbool(_config_path, "Config", key, value);
}

const char* on_off(bool on) { return on ? "on" : "off"; }

// The expression switch shows as on when _opt_expression_off is zero, and its comment names the
// command flow control then uses.
void list_switches() {
    ConsolePrintf("Option Settings:\r\n\r\n");
    ConsolePrintf("Subcommand    Arg  Comment\r\n");
    ConsolePrintf("%s\n", std::string(75, '-').c_str());
    ConsolePrintf("autoexec      %3s: Autoexec unknown (disables CLI C-like escapes if ON)\r\n",
                  on_off(_opt_autoexec));
    ConsolePrintf("echo          %3s: Echo command and error results\r\n", on_off(_opt_echo));
    ConsolePrintf("escape        %3s: C-like escapes. (Disabled in CLI by autoexec ON)\r\n",
                  on_off(_opt_escape));
    ConsolePrintf("expression    %3s: Flow control uses %s\r\n", on_off(!_opt_expression_off),
                  _opt_expression_off ? "[eval]" : "[expr]");
    ConsolePrintf("preprocessor  %3s: Macro preprocessor\r\n", on_off(_opt_preprocessor));
    ConsolePrintf("stacktrace    %3s: Debug stack trace\r\n", on_off(_opt_stacktrace));
    ConsolePrintf("breakpoint    %3s: Debugging Breakpoints\r\n", on_off(_opt_breakpoint));
}

bool is_on(int sw) {
    switch (sw) {
    case SW_AUTOEXEC: return _opt_autoexec != 0;
    // Echo reports on only when both echo and verbose are set.
    case SW_ECHO: return _opt_echo != 0 && _opt_verbose != 0;
    case SW_ESCAPE: return _opt_escape != 0;
    case SW_EXPRESSION: return _opt_expression_off == 0;
    case SW_PREPROCESSOR: return _opt_preprocessor != 0;
    case SW_STACKTRACE: return _opt_stacktrace != 0;
    default: return _opt_breakpoint != 0;
    }
}

// Several action words may be given in one call, and the flags combine. "option echo push off"
// saves the current echo, then turns it off.
struct Actions {
    bool on = false, off = false, push = false, pop = false, reset = false;
};

// Push into the slot, or else pop from it.
template <typename T>
void save_or_restore(const Actions& a, T& value, T& slot) {
    // When both are given, push takes precedence and pop is ignored.
    if (a.push) slot = value;
    else if (a.pop) value = slot;
}

void apply(int sw, const Actions& a) {
    int16_t cfg = 0;
    switch (sw) {
    case SW_AUTOEXEC:
        // Reset loads the configured value and returns at once, ignoring any other action words. A
        // missing key keeps the current value.
        if (a.reset) {
            if (configured("AutoExec", &cfg)) _opt_autoexec = cfg;
            return;
        }
        save_or_restore(a, _opt_autoexec, _opt_autoexec_slot);
        if (a.on) _opt_autoexec = 1;
        else if (a.off) _opt_autoexec = 0;
        return;
    case SW_ECHO:
        if (a.reset) {
            if (configured("ConsoleEcho", &cfg)) _opt_echo = cfg;
            if (configured("Verbose", &cfg)) _opt_verbose = cfg;
            return;
        }
        save_or_restore(a, _opt_echo, _opt_echo_slot);
        // Echo on and off also set verbose, so the query reports the change.
        if (a.on) _opt_echo = _opt_verbose = 1;
        else if (a.off) _opt_echo = _opt_verbose = 0;
        return;
    case SW_ESCAPE:
        if (a.reset) {
            if (configured("BackslashEscapes", &cfg)) {
                _opt_escape = cfg;
                // Turning escapes on, whether from the configuration or by "on", always turns
                // autoexec off.
                if (cfg) _opt_autoexec = 0;
            }
            return;
        }
        save_or_restore(a, _opt_escape, _opt_escape_slot);
        if (a.on) {
            _opt_escape = 1;
            _opt_autoexec = 0;
        } else if (a.off) {
            _opt_escape = 0;
        }
        return;
    case SW_EXPRESSION:
        if (a.reset) {
            // A true configuration value means flow control uses the expression command, which is
            // stored as _opt_expression_off = 0.
            if (configured("FlowControlUsesExpression", &cfg)) _opt_expression_off = cfg ? 0 : 1;
            return;
        }
        save_or_restore(a, _opt_expression_off, _opt_expression_off_slot);
        if (a.on) _opt_expression_off = 0;
        else if (a.off) _opt_expression_off = 1;
        return;
    case SW_STACKTRACE:
        if (a.reset) {
            if (configured("StackTrace", &cfg)) _opt_stacktrace = cfg;
            return;
        }
        save_or_restore(a, _opt_stacktrace, _opt_stacktrace_slot);
        if (a.on) _opt_stacktrace = 1;
        else if (a.off) _opt_stacktrace = 0;
        return;
    case SW_PREPROCESSOR:
        // Unlike the other switches, reset does not return here, so on/off still apply afterwards:
        // "reset on" ends with the preprocessor on.
        if (a.reset) {
            if (configured("EnablePreprocessor", &cfg)) _opt_preprocessor = cfg;
        } else {
            save_or_restore(a, _opt_preprocessor, _opt_preprocessor_slot);
        }
        if (a.on) _opt_preprocessor = 1;
        else if (a.off) _opt_preprocessor = 0;
        return;
    default:
        // Reset sets breakpoints on without reading the configuration.
        if (a.reset) _opt_breakpoint = 1;
        else save_or_restore(a, _opt_breakpoint, _opt_breakpoint_slot);
        if (a.on) _opt_breakpoint = 1;
        else if (a.off) _opt_breakpoint = 0;
        // Whenever breakpoints end up on, echo and stack trace are forced on, but verbose is left
        // as it is.
        if (_opt_breakpoint) _opt_echo = _opt_stacktrace = 1;
        return;
    }
}

}  // namespace

int oxlinCommandOption(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(880);
    // The console is opened first because the listing below is printed to it.
    if (!console_state.open) OpenConsole(0);
    if (!slots_filled) {
        fill_slots();
        slots_filled = true;
    }
    if (argc < 2) {
        list_switches();
        return OXLIN_OK;
    }
    int sw = -1;
    for (int i = 0; i < (int)(sizeof switch_names / sizeof switch_names[0]); i++)
        if (strcasecmp(argv[1], switch_names[i]) == 0) sw = i;
    if (sw < 0) {
        // The message is reported and is also set as the result.
        std::string msg = std::string(argv[0]) + ": Unknown option '" + argv[1] + "'\r\n";
        oxlinReportMessage(interp, msg.c_str());
        oxlinSetResult(interp, msg.c_str(), (int)msg.size());
        return OXLIN_ERROR;
    }
    if (argc == 2) {
        oxlinSetResult(interp, is_on(sw) ? "ON" : "OFF", 0);
        return OXLIN_OK;
    }
    Actions a;
    // Unrecognized action words are ignored without a message.
    for (int i = 2; i < argc; i++) {
        const char* w = argv[i];
        if (strcasecmp(w, "on") == 0) a.on = true;
        else if (strcasecmp(w, "off") == 0) a.off = true;
        else if (strcasecmp(w, "push") == 0) a.push = true;
        else if (strcasecmp(w, "pop") == 0) a.pop = true;
        else if (strcasecmp(w, "reset") == 0) a.reset = true;
    }
    apply(sw, a);
    return OXLIN_OK;
}

int oxlinCommandAutoexec(OxlinInterp*, int argc, char** argv, void*) {
    // Only a call with exactly one word changes the state. "on" sets autoexec; any other word
    // turns it off and reloads the configured escape switch. Any other word count prints the
    // current state.
    if (argc == 2) {
        if (strcasecmp(argv[1], "on") == 0) {
            _opt_autoexec = 1;
        } else {
            _opt_autoexec = 0;
            int16_t cfg = 0;
            if (configured("BackslashEscapes", &cfg)) _opt_escape = cfg;
        }
        return OXLIN_OK;
    }
    out_puts("Autoexec is ");
    out_puts(_opt_autoexec ? "ON\r\n" : "OFF\r\n");
    return OXLIN_OK;
}
