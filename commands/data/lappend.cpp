// lappend: values added to the list text of a plain variable.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "commands/data/guard.h"
#include "commands/data/lists.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "platform/heapblock.h"

namespace {

// The unit in which a value grows: room is added in whole chunks, at least
// doubling, so that a run of appends moves the value only now and then.
const size_t chunk = 1024;

// Appends n characters to the variable's value in its own buffer, growing it
// with spare room when it is full.
void grow_value(OxlinVar* v, size_t len, const char* add, size_t n) {
    size_t need = len + n + 1;
    if (!v->val || heap_block_size(v->val) < need) {
        size_t room = need > 2 * len ? need : 2 * len;
        room = (room + chunk - 1) / chunk * chunk;
        char* grown = (char*)realloc(v->val, room);
        if (!grown) throw std::bad_alloc();
        if (!v->val) grown[0] = 0;
        v->val = grown;
    }
    memcpy(v->val + len, add, n);
    v->val[len + n] = 0;
}

int lappend(OxlinInterp* interp, int argc, char** argv) {
    const char* name = argv[1];
    OxlinVar* v = oxlinGetVar(interp, name, -1);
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
    size_t len = v->val ? strlen(v->val) : 0;
    std::string add;
    for (int i = 2; i < argc; i++) {
        if (len > 0 || !add.empty()) add += ' ';
        std::unique_ptr<char, decltype(&free)> escaped(EscapeListChars(argv[i]), free);
        const char* e = escaped ? escaped.get() : "";
        if (!*e) add += "{}";
        else if (strchr(e, ' ')) add.append("{").append(e).append("}");
        else add += e;
    }
    grow_value(v, len, add.data(), add.size());
    v->size = (int32_t)(len + add.size());
    oxlinUpdateLinks(v);  // a global or upvar name changes its target too
    oxlinSetResult(interp, v->val, (int)(len + add.size()));
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandLAppend(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41155);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(argv[0], [&] { return lappend(interp, argc, argv); });
}
