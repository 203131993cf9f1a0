// source FILE ?WORD ...?: evaluates a script file at once, with FILE and the
// words after it as its argv.
#include <strings.h>

#include <string>
#include <vector>

#include "incw/files.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/loading.h"
#include "interp/options.h"
#include "interp/text/preprocess.h"
#include "interp/session/scriptargs.h"
#include "interp/session/scriptfile.h"
#include "interp/session/secret.h"

int oxlinCommandSource(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard where(2120);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // Preprocessing is switched on for this run, and the old value comes back on every return, the
    // error returns and the clearing for encrypted scripts included.
    SwitchKeeper<int16_t> preprocessor(&_opt_preprocessor, 1);
    const char* path = argv[1];
    if (!fileexists(path)) {
        oxlinReportError(interp, "%s: File '%s' not found\r\n", argv[0], path);
        return OXLIN_ERROR;
    }
    // The script's argv: FILE and the words after it, a password masked.
    std::vector<std::string> words;
    SecretText password;
    // Words are copied from FILE on; a "-password" from the third word on takes the next word as
    // the secret, wipes it in argv and puts the mask in its place, so "source a.oxs -password pw"
    // gives argv {a.oxs, -password, ******}.
    for (int i = 1; i < argc; i++) {
        words.push_back(argv[i]);
        if (i >= 2 && strcasecmp(argv[i], "-password") == 0 && i + 1 < argc) {
            password.take(argv[++i]);
            words.push_back(k_secret_mask);
        }
    }
    ScriptFile file;
    int method = 0;
    if (!oxlinIsEncryptedName(path)) {
        if (!oxlinReadScriptFile(path, &file)) {
            oxlinReportError(interp, "eval: Error reading file '%s'\r\n", path);
            return OXLIN_ERROR;
        }
    } else {
        // The read's outcome is not tested here; a failed read leaves text null, which the test
        // after decryption reports.
        oxlinReadScriptFile(path, &file);
        method = oxlinDecryptScript(&file, path, file.length, password.get(), 0, _opt_verbose);
        // The password is wiped as soon as decryption has used it, before any error return.
        password.wipe();
        if (method >= 30 || !file.text) {
            oxlinReportError(interp, "eval: Failed to decrypt OXS file '%s' (Encryption:%i)\r\n", path, method);
            return OXLIN_ERROR;
        }
    }
    _encrypted_script = method != 0;
    // An encrypted script was preprocessed before it was encrypted.
    if (_encrypted_script) _opt_preprocessor = 0;
    _opt_escape = 1;
    // An empty script gives an empty result without touching argv or the script path.
    if (!*file.text) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    fullpath(path, _script_path);
    if (_opt_preprocessor) oxlinPrepareScript(&file.text, 1);
    // The caller's argv is saved before the script's words replace it.
    OxlinScriptArgs saved = oxlinSaveScriptArgs(interp);
    oxlinSetScriptArgs(interp, oxlinEscapedWords(words));
    int code = oxlinEval(interp, file.text);
    // Only a saved argc above zero restores argv; the script's result is copied aside and set
    // again after the restore, so the caller still sees it.
    if (saved.count > 0) {
        std::string result(interp->result ? interp->result : "", interp->result ? interp->result_len : 0);
        oxlinSetScriptArgs(interp, saved.items);
        oxlinSetResult(interp, result.c_str(), (int)result.size());
    }
    // A return at the script's top level ends the source as a normal finish.
    return code == OXLIN_RETURN ? OXLIN_OK : code;
}
