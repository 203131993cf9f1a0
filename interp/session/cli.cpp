// The interactive command line: prompt, read, preprocess, evaluate, show the
// code, until a command ends it with code 5.
#include "interp/cli.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/console.h"
#include "incw/files.h"
#include "incw/product.h"
#include "incw/stdout.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/options.h"
#include "interp/text/preprocess.h"
#include "interp/session/title.h"
#include "platform/lineinput.h"

namespace {

const char k_escape_note[] = "Note: Backslash escapes are disabled in the CLI with autoexec ON + escape OFF\n";

// The switches a pass starts with: the configured escape switch, which
// autoexec turns off.
void start_pass(OxlinInterp* interp) {
    _script_running = 0;
    int16_t configured = 0;
    if (inigetbool(_config_path, "Config", "BackslashEscapes", &configured)) _opt_escape = configured;
    if (_opt_autoexec) _opt_escape = 0;
    interp->last_code = 0;
}

void show_prompt(OxlinInterp* interp, const char* host, const char* prompt_template) {
    ResetColour();
    oxlinSetTitle(_script_path);
    if (!prompt_template || !*prompt_template) {
        ConsolePrintf("%s> ", k_product_name);
        return;
    }
    std::string prompt = oxlinCliPrompt(interp, host, prompt_template);
    ConsolePrintf("%s ", prompt.c_str());
}

bool holds_escape(const std::string& line) {
    return line.find("\\t") != std::string::npos || line.find("\\\\") != std::string::npos ||
           line.find("\\\"") != std::string::npos || line.find("\\n") != std::string::npos;
}

// The line, after blanks, tabs, "[" and "{", is a source command.
bool sources_a_script(const std::string& line) {
    size_t at = line.find_first_not_of(" \t[{");
    if (at == std::string::npos || strncasecmp(line.c_str() + at, "source", 6) != 0) return false;
    char after = line.c_str()[at + 6];
    return after == ' ' || after == '\t' || after == ']' || after == '}';
}

// The line as the evaluator gets it: preprocessed while the switch is on
// (a failure leaves it as the preprocessor left it).
char* prepared(const std::string& line) {
    char* text = strdup(line.c_str());
    if (text && _opt_preprocessor) oxlinPrepareScript(&text, 1);
    return text;
}

}  // namespace

int oxlinCli(OxlinInterp* interp, const char* host, const char* prompt_template) {
    if (!interp) return 0;
    SourceLineGuard where(2130);
    const int16_t saved_escape = _opt_escape;
    const int32_t saved_running = _script_running;
    _script_path[0] = 0;
    ShowTextCursor();
    int answer = 0, code = 0;
    const bool from_pipe = !stdin_is_terminal();
    for (;;) {
        start_pass(interp);
        show_prompt(interp, host, prompt_template);
        std::string line;
        bool got = stdin_read_line(&line);
        // A pipe or file that has ended sends nothing more; a terminal may
        // (Ctrl+D ends only the read, and the line ends as an empty one).
        if (!got && from_pipe) break;
        if (!got) out_puts("\r\n");
        if (!line.empty()) {
            char* text = prepared(line);
            if (!_opt_escape && holds_escape(line)) out_puts(k_escape_note);
            oxlinSetVar(interp, "::errorCode", "0", -1);
            oxlinSetVar(interp, "::errorLine", "0", -1);
            oxlinSetVar(interp, "::errorInfo", "", -1);
            oxlinSetVar(interp, "::errorMsg", "", -1);
            if (sources_a_script(line)) _script_running = 1;
            code = oxlinEval(interp, text ? text : "");
            // The line may have held a password.
            if (text) explicit_bzero(text, strlen(text));
            explicit_bzero(&line[0], line.size());
            free(text);
            SetTextAttr(7);
            if (_opt_autoexec) _opt_escape = 0;
            const char* result = interp->result ? interp->result : "";
            if (*result) answer = (int)oxlinLeadingInteger(result);
            if (code == OXLIN_EXIT) break;
            if (_opt_echo && *result) out_printf("%s\r\n", result);
        }
        out_printf("[%d:%s]\r\n", code, oxlinResultCodeName(interp, code));
    }
    _opt_escape = saved_escape;
    _script_running = saved_running;
    out_flush();
    return answer;
}
