// load and run: the program held for the command line, and its runs.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "incw/files.h"
#include "incw/numbers.h"
#include "incw/stdout.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/loading.h"
#include "interp/options.h"
#include "interp/text/preprocess.h"
#include "interp/session/scriptargs.h"
#include "interp/session/scriptfile.h"
#include "interp/session/secret.h"
#include "interp/session/title.h"

// This holds the program between load and run. text is a heap buffer released with free by
// oxlinReleaseProgram, and ready is set only at the end of a successful load without a variable
// name.
OxlinLoadedProgram _loaded_program = {nullptr, 0};

void oxlinReleaseProgram() {
    free(_loaded_program.text);
    _loaded_program.text = nullptr;
    _loaded_program.ready = 0;
}

namespace {

const size_t k_path_limit = 260;
const int k_empty_after_preprocessing = -8, k_exit_with_text = -12;

std::string byte_count(size_t n) { return commaformatint((int32_t)n, 0, ',', 3, 0); }

// Trailing line ends, tabs and spaces are removed in place, so the byte count reported by load
// excludes them.
void trim_end(char* text) {
    size_t n = strlen(text);
    while (n && strchr("\r\n\t ", text[n - 1])) text[--n] = 0;
}

// Clears _script_running on every way out of a run.
struct RunningMark {
    // load and run both check this flag, so neither starts from within a running script.
    RunningMark() { _script_running = 1; }
    ~RunningMark() { _script_running = 0; }
};

void set_global(OxlinInterp* interp, const char* name, const char* value) {
    oxlinSetVar(interp, (std::string("::") + name).c_str(), value, -1);
}

// Sets a constant start-up variable, its marks put back afterwards.
void set_keeping_marks(OxlinInterp* interp, const char* name, const char* value) {
    // The constant and protected marks are cleared so the set is not refused, then copied onto
    // whatever variable exists afterwards. A variable that did not exist before gets both marks as
    // 0.
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    uint8_t constant = v ? v->is_constant : 0, prot = v ? v->is_protected : 0;
    if (v) v->is_constant = v->is_protected = 0;
    oxlinSetVar(interp, name, value, -1);
    if ((v = oxlinGetVar(interp, name, -1))) {
        v->is_constant = constant;
        v->is_protected = prot;
    }
}

}  // namespace

int oxlinCommandLoad(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard where(2121);
    if (_script_running) {
        oxlinReportError(interp, "%s: Command is only available from the CLI\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    // Without arguments the command only reports what is loaded.
    if (argc < 2) {
        if (_loaded_program.text)
            out_printf("%s - %s byte(s)\r\n", _script_path, byte_count(strlen(_loaded_program.text)).c_str());
        else
            out_puts("No script loaded\r\n");
        return OXLIN_OK;
    }
    // The script path is cleared on every load with arguments, -clear included, and is set again
    // only after a successful decrypt.
    _script_path[0] = 0;
    if (strcasecmp(argv[1], "-clear") == 0) {
        oxlinReleaseProgram();
        return OXLIN_OK;
    }
    SwitchKeeper<int16_t> escape(&_opt_escape), preprocessor(&_opt_preprocessor);
    bool quiet = false;
    SecretText password;
    const char* varname = nullptr;
    // Options start at argv[2]. The first word without a leading '-' is the variable name and ends
    // the scan. A -password with no word after it, and any other unknown option, are ignored.
    for (int i = 2; i < argc && !varname; i++) {
        if (argv[i][0] != '-')
            varname = argv[i];
        else if (strcasecmp(argv[i], "-quiet") == 0)
            quiet = true;
        else if (strcasecmp(argv[i], "-password") == 0 && i + 1 < argc)
            password.take(argv[++i]);
    }
    std::string file = argv[1];
    // A name without an extension gets .tcl, so "demo" is read as "demo.tcl". Names over
    // k_path_limit are refused just below.
    if (file.size() <= k_path_limit && !*getextensionstatic(file.c_str())) file += ".tcl";
    // The old program is released before reading, so a failed load leaves nothing loaded.
    oxlinReleaseProgram();
    ScriptFile program;
    if (file.size() > k_path_limit || !oxlinReadScriptFile(file.c_str(), &program)) {
        oxlinReportError(interp, "%s: Error reading source file '%s'\r\n", argv[0], file.c_str());
        return OXLIN_ERROR;
    }
    int method = oxlinDecryptScript(&program, file.c_str(), program.length, password.get(), 0, _opt_verbose);
    // The password is wiped as soon as decrypt has used it, on success and on failure alike.
    password.wipe();
    // oxlinDecryptScript's error codes are 30 and above. 0 means a plain file, and 1, 2 or 7 an
    // encryption method.
    if (method >= 30 || !program.text) {
        oxlinReportError(interp, "load: Failed to decrypt OXS file '%s' (%i)\r\n", file.c_str(), method);
        return OXLIN_ERROR;
    }
    _encrypted_script = method != 0;
    // Encrypted scripts skip the preprocessor.
    if (_encrypted_script) _opt_preprocessor = 0;
    strcpy(_script_path, file.c_str());
    _opt_escape = 1;
    _ndebug = 0;
    if (_opt_preprocessor) {
        // An "#exit" with more text after it is no failure here: what the
        // preprocessor left is loaded, its radix literals rewritten.
        int r = oxlinPrepareScript(&program.text, 1, true);
        // -8 is reported as an empty file, and any other negative result except k_exit_with_text
        // as a preprocessing error.
        if (r < 0 && r != k_exit_with_text) {
            const char* what = r == k_empty_after_preprocessing ? "%s: %s File '%s' is empty\r\n"
                                                                : "%s: %s preprocessing file '%s'\r\n";
            oxlinReportError(interp, what, argv[0], "Error", file.c_str());
            return OXLIN_ERROR;
        }
    }
    trim_end(program.text);
    size_t length = strlen(program.text);
    // The message comes before the variable check, so an encrypted file given a variable name is
    // reported as loaded and then refused.
    if (!quiet) out_printf("Loaded %s OK %s byte(s)\r\n", _script_path, byte_count(length).c_str());
    if (varname) {
        if (_encrypted_script) {
            if (!quiet) out_printf("Error: Can't load encrypted file %s to a variable\r\n", file.c_str());
            return OXLIN_ERROR;
        }
        return oxlinSetVar(interp, varname, program.text, -1);
    }
    // release hands the buffer to _loaded_program, which owns it from here on.
    _loaded_program.text = program.release();
    _loaded_program.ready = 1;
    oxlinSetTitle(_script_path);
    return OXLIN_OK;
}

int oxlinCommandRun(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard where(2122);
    if (_script_running) {
        oxlinReportError(interp, "%s: A script is running. [run] is blocked. [run] is a CLI command\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    const bool with_file = argc >= 2;
    // A password is taken only as "-password word" directly after the file name; the words after
    // it become the script's arguments.
    const bool with_password = argc >= 4 && strcasecmp(argv[2], "-password") == 0;
    if (with_file) {
        oxlinReleaseProgram();
        // load gets the password straight from here, never as a traced command.
        SecretText password;
        if (with_password) password.take(argv[3]);
        std::string file = argv[1];
        // These are writable copies, since the load command takes char**. The nullptr pushed last
        // ends the list and is not counted in argc.
        char w0[] = "load", quiet[] = "-quiet", clear[] = "-clear", option[] = "-password";
        std::vector<char*> words = {w0, &file[0], quiet, clear};
        if (with_password) {
            words.push_back(option);
            words.push_back(password.text.empty() ? (char*)"" : &password.text[0]);
        }
        words.push_back(nullptr);
        if (file.size() > k_path_limit ||
            oxlinCommandLoad(interp, (int)words.size() - 1, words.data(), nullptr) != OXLIN_OK) {
            oxlinSetResult(interp, "run: load program failed", 0);
            return OXLIN_ERROR;
        }
    }
    // Without a file name, run uses whatever an earlier load left.
    if (!_loaded_program.ready || !_loaded_program.text || !*_loaded_program.text) {
        out_puts("No script loaded\r\n");
        return OXLIN_ERROR;
    }
    RunningMark running;
    oxlinRunCommandWords(interp, {"store", "clear"});
    std::vector<std::string> words;
    if (with_file) {
        words.push_back(argv[1]);
        // argv gets the file name first, then the words after it, skipping a -password pair. A run
        // without a file gives an empty argv and an argc of 0.
        for (int i = with_password ? 4 : 2; i < argc; i++) words.push_back(argv[i]);
    }
    // The globals go before argv is set: an argv that is not static (in an
    // interpreter made by interp) would go with them.
    if (oxlinRunCommandWords(interp, {"clear"}) != OXLIN_OK) {
        oxlinReportError(interp, "%s: Failed to clear variable(s)\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    set_keeping_marks(interp, "argv0", "");
    oxlinSetScriptArgs(interp, oxlinEscapedWords(words));
    // Autoexec is off and escapes are on while the script runs.
    SwitchKeeper<int16_t> autoexec(&_opt_autoexec, 0), escape(&_opt_escape, 1);
    set_global(interp, "errorCode", "0");
    set_global(interp, "errorLine", "0");
    set_global(interp, "errorInfo", "");
    set_global(interp, "errorMsg", "");
    std::string saved_path = _script_path;
    // The script is evaluated from a copy of the loaded text, and _script_path is saved and put
    // back around the evaluation.
    std::string program = _loaded_program.text;
    int code = oxlinEval(interp, program.c_str());
    strcpy(_script_path, saved_path.c_str());
    // Errors other than exit print the interpreter's result, but run itself still returns
    // OXLIN_OK.
    if (code != OXLIN_OK && code != OXLIN_EXIT) out_printf("%s\r\n", interp->result ? interp->result : "");
    return OXLIN_OK;
}
