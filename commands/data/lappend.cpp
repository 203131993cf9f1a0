// lappend: values added to the list text of a plain variable.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "commands/data/lists.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/directrun.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listappend.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "interp/resultlend.h"
#include "interp/varaccess.h"

namespace {

int lappend(OxlinInterp* interp, int argc, char** argv) {
    const char* name = argv[1];
    OxlinVar* v = oxlinGetWordVar(interp, argv, 1);
    // A constant keeps its value, as with every other writer.
    if (v && (v->type != OXLIN_VAR_AUTO || v->is_constant)) {
        oxlinReportError(interp, "lappend: Can't lappend to existing var type in %s\r\n", name);
        return OXLIN_ERROR;
    }
    if (!v) {
        oxlinSetVar(interp, name, "", -1);
        v = oxlinGetVar(interp, name, -1);
        if (!v) {
            if (_opt_verbose || _debug_mode) out_printf("lappend: variable '%s' does not exist\r\n", name);
            return OXLIN_ERROR;
        }
    }
    // The old result, when it is this very value on loan, is replaced below
    // anyway: it is given back without a copy before the buffer changes.
    if (_lend.var == v) oxlinDropLend();
    // The words are written straight into the value's buffer.
    OxlinListAppend append;
    oxlinListAppendBegin(append, v);
    for (int i = 2; i < argc; i++) {
        if (oxlinListAppendWord(append, argv[i], strlen(argv[i])) != 0) {
            oxlinListAppendEnd(append);  // the words added so far stay
            throw std::bad_alloc();
        }
    }
    oxlinListAppendEnd(append);
    size_t len = append.len;
    // The result is the value itself, borrowed until either changes.
    oxlinLendResult(interp, v, (uint32_t)len);
    return OXLIN_OK;
}

}  // namespace

// lappend changes values only in the way above: it may run while a result is on loan.
static const bool lappend_keeps_loans = (oxlinMarkLendSafe(oxlinCommandLAppend), true);
// The evaluator runs "lappend NAME WORD..." on a plain variable itself while this handler is the command's.
static const bool lappend_is_builtin = (oxlinMarkBuiltin(oxlinCommandLAppend, OXLIN_BUILTIN_LAPPEND), true);

int oxlinCommandLAppend(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41155);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(argv[0], [&] { return lappend(interp, argc, argv); });
}
