// apply: runs a parameter list and body as a temporary procedure.
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/common/apply.h"
#include "incw/strings.h"
#include "incw/winsys.h"
#include "interp/cmdtable.h"
#include "interp/interp.h"
#include "interp/listtext.h"

int oxlinCommandApply(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5414);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    char** parts = nullptr;
    // Splits the first argument into its parts: the parameters, the body and an optional
    // namespace.
    int n = oxlinParseList(argv[1] ? argv[1] : "", &parts, nullptr, 0, 1);
    if (n < 2 || n > 3) {
        // Frees the parts on a bad count too; a negative count frees none.
        strarrayfree(&parts, n > 0 ? n : 0);
        oxlinReportError(interp, "apply: 1st argument must be a list pair ?namespace?\r\n");
        return OXLIN_ERROR;
    }
    std::string params = parts[0] ? parts[0] : "", body = parts[1] ? parts[1] : "";
    std::string ns = n == 3 && parts[2] ? parts[2] : "";
    strarrayfree(&parts, n);

    char* guid = GetGuidString();
    if (!guid) {
        oxlinReportError(interp, "apply: No name for the temporary proc\r\n");
        return OXLIN_ERROR;
    }
    // The name is the namespace, "::" and the GUID. With namespace "a" and GUID G this gives
    // "a::G"; a third part that is empty gives "::G".
    std::string name = n == 3 ? ns + "::" + guid : std::string(guid);
    free(guid);

    OxlinCmdCall proc;
    if (!oxlinLookupCommand(interp, "proc", &proc) || !proc.handler) {
        oxlinReportError(interp, "apply: No proc command to define '%s'\r\n", name.c_str());
        return OXLIN_ERROR;
    }
    std::vector<std::string> define{"proc", name, params, body};
    // A failure here returns before any temporary procedure exists, so nothing needs removing.
    if (oxlinCallWords(interp, proc, define) != OXLIN_OK) return OXLIN_ERROR;

    // Stays an error when the new procedure can't be found, but removal still runs below.
    int code = OXLIN_ERROR;
    OxlinCmdCall c;
    if (oxlinLookupCommand(interp, name.c_str(), &c) && c.handler) {
        std::vector<std::string> words{name};
        for (int i = 2; i < argc; i++) words.push_back(argv[i] ? argv[i] : "");
        code = oxlinCallWords(interp, c, words);
    }

    OxlinCmdCall undef;
    // Falls back to the built-in handler when the command table has no usable undef.
    if (!oxlinLookupCommand(interp, "undef", &undef) || !undef.handler)
        undef = OxlinCmdCall{oxlinCommandUndef, nullptr, 0};
    std::vector<std::string> remove{"undef", name};
    int rc = oxlinCallWords(interp, undef, remove);
    // A failed removal replaces the body's code with undef's code.
    if (rc != OXLIN_OK) {
        oxlinReportError(interp, "apply: Failed to undefine temporary proc %s\r\n", name.c_str());
        return rc;
    }
    return code;
}
