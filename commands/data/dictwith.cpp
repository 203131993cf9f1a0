// dict with: the pairs of a variable's dictionary text as variables while a
// body runs, taken away afterwards on request.
#include <cstring>
#include <string>
#include <vector>

#include "commands/data/data.h"
#include "commands/data/dictcmd.h"
#include "interp/evaluator.h"
#include "interp/interp.h"

// Removes a key variable the way unset -nocomplain does.
static int unset_quietly(OxlinInterp* interp, const std::string& name) {
    std::string w0("unset"), w1(name), w2("-nocomplain");
    // The words are held in writable strings because the unset handler takes char*; the array ends
    // with a null after the three words that argc counts.
    char* words[] = {&w0[0], &w1[0], &w2[0], nullptr};
    return oxlinCommandUnset(interp, 3, words, nullptr);
}

int dict_with(OxlinInterp* interp, int argc, char** argv) {
    bool unset_after = false;
    const char* body = "";
    // Every word after the variable name is either -unset or the body; with several other words
    // the last one wins, and with none the body is the empty text.
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-unset") == 0) unset_after = true;
        else body = argv[i];
    }
    OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    if (!v) {
        oxlinReportError(interp, "%s %s: Variable '%s' not found\r\n", argv[0], argv[1], argv[2]);
        return OXLIN_ERROR;
    }
    if (!v->val) {
        oxlinReportError(interp, "%s %s: Unexpected error\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    // The variable's value text is split as dictionary text, so an odd count means a key without a
    // value; "a 1 b" gives 3 and fails before any variable is set.
    std::vector<std::string> elems = dict_elements(v->val);
    if (elems.size() % 2 != 0) {
        oxlinReportError(interp, "%s %s: Mismatched key/value pairs (%li)\r\n", argv[0], argv[1],
                         (int32_t)elems.size());
        return OXLIN_ERROR;
    }
    for (size_t i = 0; i < elems.size(); i += 2) {
        // A failure stops here and leaves the keys set so far in place.
        if (dict_set_plain(interp, elems[i].c_str(), elems[i + 1].c_str()) != 0) {
            oxlinReportError(interp, "%s %s: Failed to set '%s'\r\n", argv[0], argv[1], elems[i].c_str());
            return OXLIN_ERROR;
        }
    }
    // The body's code is returned as it is; with -unset the keys are removed whatever that code
    // is.
    int code = oxlinEval(interp, body);
    if (!unset_after) return code;
    // The body's result stays the command's result.
    std::string result(interp->result ? interp->result : "");
    for (size_t i = 0; i < elems.size(); i += 2) {
        if (unset_quietly(interp, elems[i]) != OXLIN_OK) {
            oxlinReportError(interp, "%s %s: Failed to unset '%s'\r\n", argv[0], argv[1], elems[i].c_str());
            return OXLIN_ERROR;
        }
    }
    // The unset calls may overwrite the result, so the copy taken before them is put back.
    oxlinSetResult(interp, result.c_str(), (int)result.size());
    return code;
}
