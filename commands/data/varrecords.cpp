// walk and inspect: raw dumps of variable records, a frame's list of them
// or every field of one.
#include <strings.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "commands/data/data.h"
#include "incw/console.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"

namespace {

// Records are shown by the low 32 bits of their address.
uint32_t low_bits(const void* record) { return (uint32_t)(uintptr_t)record; }

// The first 32-bit word of a variant cell, read through its fields: the
// type and the first reserved word.
uint32_t variant_word(const VariantCell& cell) {
    // The type field is OR'd with the first reserved word shifted up 16 bits, so vt 8 with
    // reserved[0] 1 prints as 0x10008.
    return (uint32_t)cell.vt | ((uint32_t)cell.reserved[0] << 16);
}

// Prints length dashes and then a line break; walk uses 75 and inspect 70.
void rule(int length) {
    out_puts(std::string((size_t)length, '-').c_str());
    out_puts("\r\n");
}

// A constant prints "const" in place of its kind name. Names fill a 23-column field, and the value
// is cut at 35 characters.
void walk_line(const OxlinVar* v) {
    if (v->is_constant) out_puts("   const");
    else out_printf("%8s", oxlinVarKindName(v->type));
    out_printf(" 0x%x ", low_bits(v));
    const char* name = v->name ? v->name : "";
    // A 25-character name prints as its first 20 characters plus "...". That is 23 columns, the
    // same width as a short name padded to 22 plus a space.
    if (strlen(name) > 22) out_printf("%-20.20s...", name);
    else out_printf("%-22.22s ", name);
    out_printf("'%-.35s'\r\n", v->val ? v->val : "");
}

// A first word that is not an option caps how many records are printed. A negative number becomes
// 0, and 0 means no cap.
int walk_records(OxlinInterp* interp, int argc, char** argv) {
    int32_t count = 0;
    if (argc > 1 && argv[1][0] != '-') {
        count = oxlinLeadingInteger(argv[1]);
        if (count < 0) count = 0;
    }
    const OxlinCallFrame* frame = interp->callframe;
    // The i + 1 < argc bound makes sure "-level" has a following word, and ++i skips that number.
    // If several "-level" words are given, the last one wins.
    for (int i = 1; i + 1 < argc; i++) {
        if (strcasecmp(argv[i], "-level") == 0) frame = oxlinFrameAtLevel(interp, oxlinLeadingInteger(argv[++i]));
    }
    // Any level that oxlinFrameAtLevel cannot find ends the command with an error before anything
    // is printed.
    if (!frame) {
        oxlinReportError(interp, "%s: No call frame at that level\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    SetTextAttr(14);
    out_printf("%s: Level %li\r\n\r\n", argv[0], frame->level);
    ResetColour();
    SetTextAttr(14);
    out_puts("    Type Address   Name                    Value\r\n");
    rule(75);
    ResetColour();
    int32_t shown = 0;
    // Records print in the order of the frame's list. With a count of 3, the loop stops after the
    // third.
    for (const OxlinVar* v = frame->vars; v; v = v->next) {
        walk_line(v);
        if (count > 0 && ++shown >= count) break;
    }
    out_puts("\r\n");
    return OXLIN_OK;
}

// The variable inspect means: for "name(key)" the one named before the "(",
// when its ")" stands at least two characters further; else the whole word.
OxlinVar* inspected(OxlinInterp* interp, const char* word) {
    const char* open = strchr(word, '(');
    if (open && matchbracket(open, '(', ')') >= 3) {
        const std::string name(word, (size_t)(open - word));
        // For "x(k)" the array x is inspected, not the element.
        return oxlinGetVar(interp, name.c_str(), -1);
    }
    return oxlinGetVar(interp, word, -1);
}

// At most 50 characters are shown, and each control character below 32 becomes '.' so that the
// dump stays on one line.
void show_value(const char* val) {
    std::string shown;
    for (const char* p = val ? val : ""; *p && shown.size() < 50; p++)
        shown += (unsigned char)*p < 32 ? '.' : *p;
    out_printf("Value:          '%s'\r\n", shown.c_str());
}

void show_record(const OxlinVar* v) {
    out_printf("Level:          '%i'\r\n", v->level);
    out_printf("Name:           '%s'\r\n", v->name ? v->name : "");
    show_value(v->val);
    // Kinds outside 0 to 11 print in colour 12, then the colour is set back to 7.
    const bool odd_kind = v->type < 0 || v->type > 11;
    if (odd_kind) SetTextAttr(12);
    out_printf("Type:            %i (%s)\r\n", v->type, oxlinVarKindName(v->type));
    if (odd_kind) SetTextAttr(7);
    // The subscript is cut at 50 characters. The "..." follows it even when nothing was cut.
    out_printf("Subscript:      '%-.50s'...\r\n", v->subscript ? v->subscript : "<NULL>");
    out_printf("Size:            %i\r\n", v->size);
    // Pointers are shown by their low 32 bits, so a null pointer prints as 0x0.
    out_printf("List:          0x%x\r\n", low_bits(v->list));
    out_printf("Stack:         0x%x\r\n", low_bits(v->stack));
    out_printf("Table:         0x%x\r\n", low_bits(v->table));
    out_printf("Variant:       0x%x\r\n", variant_word(v->variant));
    out_printf("Parent:        0x%x\r\n", low_bits(v->parent));
    out_printf("Next->:        0x%x\r\n", low_bits(v->next));
    out_printf("Changed:         %i\r\n", v->changed);
    out_printf("is_pointer       %i\r\n", v->is_pointer);
    out_printf("is_constant      %i\r\n", v->is_constant);
    out_printf("is_protected     %i\r\n", v->is_protected);
    out_printf("ignore_case      %i\r\n", v->ignore_case);
}

// A missing variable is reported but still returns OK, with result "0"; a found one gives "1". An
// optional third word is echoed in the header as a label.
int inspect(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const OxlinVar* v = inspected(interp, argv[1]);
    if (!v) {
        oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], argv[1]);
        oxlinSetResult(interp, "0", 0);
        return OXLIN_OK;
    }
    SetTextAttr(13);
    rule(70);
    out_printf("INSPECT Var '%s' at 0x%x", argv[1], low_bits(v));
    if (argc > 2) out_printf(" (%s)", argv[2]);
    out_puts("\r\n");
    rule(70);
    ResetColour();
    show_record(v);
    SetTextAttr(13);
    rule(70);
    ResetColour();
    out_puts("\r\n");
    oxlinSetResult(interp, "1", 0);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandWalk(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4162);
    return oxlinGuarded("walk", [&] { return walk_records(interp, argc, argv); });
}

int oxlinCommandInspect(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4163);
    return oxlinGuarded("inspect", [&] { return inspect(interp, argc, argv); });
}
