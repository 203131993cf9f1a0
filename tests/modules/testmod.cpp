// A well-behaved module: commands that read and set variables and results
// through the routine table, and one that throws.
#include <cstdio>
#include <cstring>

#include "module_table.h"

namespace {
Routines r;       // the table, once handed over
int inits = 0;    // how often _lib_init ran

char* names[] = {(char*)"tm_hello", (char*)"tm_set", (char*)"tm_elem", (char*)"tm_count",
                 (char*)"tm_exists", (char*)"tm_unset", (char*)"tm_inits", (char*)"tm_throw", nullptr};
char* funcs[] = {(char*)"tm_hello", (char*)"tm_set", (char*)"tm_elem", (char*)"tm_count",
                 (char*)"tm_exists", (char*)"tm_unset", (char*)"tm_inits", (char*)"tm_throw", nullptr};
}  // namespace

MODULE_EXPORT char** _get_command_list() { return names; }
MODULE_EXPORT char** _get_function_list() { return funcs; }
MODULE_EXPORT int _get_export_count() { return 8; }
MODULE_EXPORT int _get_dll_version() { return 123; }
MODULE_EXPORT const char* _get_dll_date() { return "2026-12-15"; }
MODULE_EXPORT const char* _get_dll_comment() { return "Commands for testing lib"; }
MODULE_EXPORT void _lib_init() { inits++; }
MODULE_EXPORT int _lib_cleanup(int) { return 0; }
MODULE_EXPORT int _export_common_routines(OxlinGetVarFn a, OxlinSetVarFn b, OxlinStrAppendFn c,
                                          OxlinStrFreeFn d, OxlinFrameAtLevelFn e, OxlinFindCommandFn f,
                                          OxlinGetCommandFn g, OxlinSplitListFn h, OxlinStrArrayFreeFn i,
                                          OxlinSetResultFn j, OxlinAllocFn k, OxlinReleaseFn l,
                                          OxlinGetArrayItemFn m, OxlinSetArrayItemFn n,
                                          OxlinStrArrayAppendFn o, OxlinDeleteVarFn p, OxlinSetFn q) {
    r = Routines{a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q};
    return 17;
}

// tm_hello WHO: "hello WHO", built with the heap-string routines.
MODULE_EXPORT int tm_hello(OxlinInterp* interp, int argc, char** argv, void*) {
    char* text = nullptr;
    r.str_append(&text, "hello ", -1);
    r.str_append(&text, argc > 1 ? argv[1] : "world", -1);
    r.set_result(interp, text, -1);
    r.str_free(&text);
    return 0;
}

// tm_set NAME VALUE: sets a variable or element by name.
MODULE_EXPORT int tm_set(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return 1;
    return r.set(interp, argv[1], argv[2], 1) == 0 ? 0 : 1;
}

// tm_elem ARRAY KEY: reads one element; tm_elem ARRAY KEY VALUE writes it.
MODULE_EXPORT int tm_elem(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return 1;
    if (argc > 3) return r.set_array_item(interp, argv[1], argv[2], argv[3], 0, 0, 0);
    const char* value = nullptr;
    if (!r.get_array_item(interp, argv[1], argv[2], &value, 0)) {
        r.set_result(interp, "missing", -1);
        return 1;
    }
    r.set_result(interp, value ? value : "", -1);
    return 0;
}

// tm_count LIST: the number of elements, through the list splitter.
MODULE_EXPORT int tm_count(OxlinInterp* interp, int argc, char** argv, void*) {
    char** items = nullptr;
    const int n = r.split_list(argc > 1 ? argv[1] : "", &items, 0, 0);
    r.str_array_free(&items, n);
    char buf[32];
    snprintf(buf, sizeof buf, "%d", n);
    r.set_result(interp, buf, -1);
    return 0;
}

MODULE_EXPORT int tm_exists(OxlinInterp* interp, int argc, char** argv, void*) {
    r.set_result(interp, argc > 1 && r.get_var(interp, argv[1], 0) ? "1" : "0", -1);
    return 0;
}

MODULE_EXPORT int tm_unset(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return 1;
    r.delete_var(interp, argv[1]);
    return 0;
}

MODULE_EXPORT int tm_inits(OxlinInterp* interp, int, char**, void*) {
    char buf[32];
    snprintf(buf, sizeof buf, "%d", inits);
    r.set_result(interp, buf, -1);
    return 0;
}

MODULE_EXPORT int tm_throw(OxlinInterp*, int, char**, void*) { throw std::runtime_error("boom"); }
