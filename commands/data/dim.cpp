// dim: a new array with a table of a chosen size.
#include <new>

#include "commands/data/data.h"
#include "incw/hashtable.h"
#include "incw/numbers.h"
#include "interp/interp.h"

int oxlinCommandDim(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4112);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1];
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    // Any existing variable makes dim fail, but only an existing array gets a message.
    if (v) {
        if (v->type == OXLIN_VAR_ARRAY)
            oxlinReportError(interp, "%s: Array '%s' already exists\r\n", argv[0], name);
        return OXLIN_ERROR;
    }
    int32_t size = strtoint32(argv[2]);
    // Sizes below 1 become 1, so "dim a 0" or "dim a -5" gives a one-bucket table; only a size
    // above the limit is an error.
    if (size < 1) size = 1;
    if (size > OXLIN_MAX_ARRAY_BUCKETS) {
        oxlinReportError(interp, "%s: Size %li is too large for array '%s'\r\n", argv[0], size, name);
        return OXLIN_ERROR;
    }
    hash_table* table = new (std::nothrow) hash_table(size, 0);
    // Both the object and its bucket storage are checked, and the table is freed in either case.
    if (!table || !table->table()) {
        hash_table_delete(table);
        oxlinReportError(interp, "%s: Not enough memory for array '%s'\r\n", argv[0], name);
        return OXLIN_ERROR;
    }
    // The variable is made as a plain one first and then given the table; if that fails, the table
    // is freed so nothing leaks.
    if (oxlinSetVar(interp, name, "<array>", -1) != 0 || !(v = oxlinGetVar(interp, name, -1))) {
        hash_table_delete(table);
        return OXLIN_ERROR;
    }
    v->type = OXLIN_VAR_ARRAY;
    v->table = table;
    return OXLIN_OK;
}
