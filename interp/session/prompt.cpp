// The command line's prompt: its template, the codes it is built from, and
// the prompt command.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/dates.h"
#include "incw/format.h"
#include "interp/cli.h"
#include "interp/interp.h"
#include "interp/session/title.h"
#include "platform/files.h"

namespace {

const char k_default_prompt[] = "$u@$h$s$k$g";
const size_t k_template_limit = 255;
const size_t k_dir_buffer = 4096;

// Every occurrence of code (without regard to case) by value; the value is
// not searched again.
void replace_code(std::string& text, const char* code, const std::string& value) {
    // This is a single left-to-right pass with no regard to case, so "$G" matches "$g", and text
    // inserted as a value is never examined again.
    size_t n = strlen(code), at = 0;
    std::string out;
    while (at < text.size()) {
        if (text.size() - at >= n && strncasecmp(text.c_str() + at, code, n) == 0) {
            out += value;
            at += n;
        } else {
            out += text[at++];
        }
    }
    text.swap(out);
}

// The expander works on a heap copy passed by address. If strdup fails, the text comes back
// unexpanded.
std::string date_macros(const std::string& text) {
    char* held = strdup(text.c_str());
    if (!held) return text;
    expand_date_macros_now(&held, 0);
    std::string out = held ? held : "";
    free(held);
    return out;
}

}  // namespace

// The buffer holds 255 characters of template plus the NUL; oxlinCommandPrompt copies no more than
// that.
char _prompt_template[256] = "$u@$h$s$k$g";

// Order matters here. $h and $s are replaced before $t inserts "$hh:$ii:$ss", so the time macros
// survive. date_macros then expands them together with those inserted by $d.
std::string oxlinCliPrompt(OxlinInterp* interp, const char* host, const char* prompt_template) {
    std::string text = prompt_template ? prompt_template : "";
    replace_code(text, "$s", " ");
    replace_code(text, "$c", "(");
    replace_code(text, "$f", ")");
    replace_code(text, "$g", ">");
    replace_code(text, "$h", host ? host : "");
    replace_code(text, "$d", "$dd-$mm-$yyyy");
    replace_code(text, "$t", "$hh:$ii:$ss");
    text = date_macros(text);
    replace_code(text, "$k", formatstr("%lu", (uint32_t)(interp ? interp->command_counter : 0)));
    replace_code(text, "$l", "<");
    char dir[k_dir_buffer];
    // If the current directory cannot be read, $p and $n become empty. $n is the drive letter only
    // for a path like "C:\work", giving "C".
    if (!files_current_dir(dir, sizeof dir)) dir[0] = 0;
    replace_code(text, "$p", dir);
    replace_code(text, "$n", dir[0] && dir[1] == ':' ? std::string(1, dir[0]) : std::string());
    replace_code(text, "$u", oxlinUserName());
    replace_code(text, "$_", "\n");
    return text;
}

int oxlinCommandPrompt(OxlinInterp*, int argc, char** argv, void*) {
    SourceLineGuard line(2131);
    // A -reset anywhere among the words wins, even over a template given before it.
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "-reset") == 0) {
            strcpy(_prompt_template, k_default_prompt);
            return OXLIN_OK;
        }
    }
    if (argc >= 2) {
        // Longer templates are cut to 255 bytes; with no argument the template is left unchanged.
        size_t n = strnlen(argv[1], k_template_limit);
        memcpy(_prompt_template, argv[1], n);
        _prompt_template[n] = 0;
    }
    return OXLIN_OK;
}
