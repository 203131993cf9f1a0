// Reading UTF-16 values, as `string to_wchar` stores them: wchar_to_string
// (the value as text) and wchar_length (its code units).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "commands/lang/strcmds.h"
#include "commands/lang/textutil.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "platform/heapblock.h"

namespace {

// The bytes of a value that may be read: its text and terminator, or the
// length its writer recorded when the heap block that holds the value is
// that long (a length left from an earlier value is not believed).
size_t value_extent(const OxlinVar* v) {
    size_t extent = strlen(v->val) + 1;
    if (v->size > 0 && (size_t)v->size + 1 > extent && (size_t)v->size + 1 <= heap_block_size(v->val))
        extent = (size_t)v->size + 1;
    return extent;
}

// The code unit at index i (little-endian).
uint16_t unit_at(const char* val, size_t i) {
    return (uint16_t)((unsigned char)val[2 * i] | ((unsigned char)val[2 * i + 1] << 8));
}

// The number of code units before the first zero unit.
size_t unit_count(const OxlinVar* v) {
    if (!v->val) return 0;
    size_t extent = value_extent(v);
    size_t n = 0;
    while (2 * n + 1 < extent && unit_at(v->val, n)) n++;
    return n;
}

int to_string_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // Only the current frame is searched, by the exact name.
    OxlinVar* v = interp->callframe ? interp->callframe->vars : nullptr;
    while (v && !(v->name && strcmp(v->name, argv[1]) == 0)) v = v->next;
    if (!v) {
        oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], argv[1]);
        return 1;
    }
    size_t n = unit_count(v);
    if (n == 0) return 1;
    std::vector<uint16_t> wide(n + 1, 0);
    for (size_t i = 0; i < n; i++) wide[i] = unit_at(v->val, i);
    char* text = widetoansi(wide.data(), 0);
    if (!text) return 1;
    text_result(interp, text);
    free(text);
    return 0;
}

}  // namespace

int oxlinCommandWcharToString(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51110);
    return oxlinGuarded("oxlinCommandWcharToString", [&] { return to_string_command(interp, argc, argv); });
}

int oxlinCommandWcharLength(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51111);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    if (!v || !v->val || !*v->val) {
        oxlinReportError(interp, "%s: '%s' not found\r\n", argv[0], argv[1]);
        return 1;
    }
    oxlinSetIntResult(interp, (int64_t)unit_count(v));
    return 0;
}
