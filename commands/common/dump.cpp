// dump: a variable's record, its bytes in rows of sixteen and its link
// chain; without a name, the held program.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/common/dump.h"
#include "incw/console.h"
#include "incw/stack.h"
#include "incw/stdout.h"
#include "incw/variantlist.h"
#include "interp/blocks.h"
#include "interp/evaluator.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/loading.h"
#include "interp/members.h"
#include "platform/keyboard.h"

// Code-page-437 characters of the listing.
#define CP_RETURN "\x11"    // c17, carriage return
#define CP_VERTICAL "\xB3"  // c179
#define CP_LAST "\xC0"      // c192
#define CP_BRANCH "\xC3"    // c195
#define CP_DASH "\xC4"      // c196
#define CP_LINEEND "\xD9"   // c217, line feed
#define CP_TOP "\xDA"       // c218

namespace {

// The bytes a dump shows: a struct's block, or a value text.
struct DumpData {
    const unsigned char* bytes;  // the first byte
    uint32_t length;             // how many are shown
    uint32_t address;            // the address of the first, as scripts see it
};

const char* kind_word(const OxlinVar* v) {
    if (v->type == OXLIN_VAR_ARRAY) return "array";
    if (v->type == OXLIN_VAR_STRUCT) return "struct";
    if (v->type == OXLIN_VAR_STACK) return "stack";
    return v->is_pointer ? "pvar" : "var";
}

const char* value_of(const OxlinVar* v) { return v->val ? v->val : ""; }

// The data behind a variable; false when it has none to show.
bool data_of(OxlinVar* v, DumpData* d) {
    if (v->type == OXLIN_VAR_STRUCT) {
        OxlinSpan span;
        if (!oxlinLocatedBytes(v, &span)) return false;
        *d = DumpData{span.bytes, span.room, (uint32_t)oxlinVarAddress(v)};
        return true;
    }
    if (!v->val) return false;
    uint32_t address = oxlinAddressOfValue(v);
    *d = DumpData{(const unsigned char*)v->val, (uint32_t)strlen(v->val), address};
    return true;
}

void struct_members(const OxlinVar* v) {
    out_printf(", %li member(s)\r\n", v->list ? v->list->count : -1);
    int32_t position = 0;
    for (VariantListNode* node = v->list ? v->list->head : nullptr; node; node = node->next) {
        position++;
        if (variant_type(node->key) != VT_I4 || !node->key.ptr) continue;
        const OxlinVar* m = (const OxlinVar*)node->key.ptr;
        uint32_t address = (uint32_t)oxlinVarAddress(m);
        out_puts(node->next ? " " CP_BRANCH " " : " " CP_LAST " ");
        out_printf("%i:'->%s'\t=> %li (0x%x) %li byte(s)\r\n", position, m->name ? m->name : "", address, address,
                   m->size);
    }
}

void heading(OxlinVar* v, const DumpData& d) {
    out_printf("\r\n %s '%s' level %i (0x%x) data @%lu (0x%x)\n " CP_VERTICAL "\t%li byte(s)", kind_word(v),
               v->name ? v->name : "", v->level, oxlinAddressOfVar(v), d.address, d.address, d.length);
    switch (v->type) {
    case OXLIN_VAR_STRUCT:
        struct_members(v);
        break;
    case OXLIN_VAR_DICT:
        out_puts(" (Dictionary data not shown. Use: dict walk dictname)\r\n");
        break;
    case OXLIN_VAR_ARRAY:
        out_puts(" (Array data not shown. Use: array walk arrayname)\r\n");
        break;
    case OXLIN_VAR_STACK:
        if (v->stack) out_printf("%li size, %li item(s)\r\n", v->stack->capacity(), v->stack->count());
        out_puts("\r\n");
        break;
    default:
        out_puts("\r\n");
    }
}

// A dot in the colour given, on the background that stands.
void coloured_dot(int colour) {
    int attr = GetTextAttr();
    SetTextAttr((attr & 0xF0) | colour);
    out_putchar('.');
    SetTextAttr(attr);
}

void show_char(unsigned char c) {
    if (c >= 32 && c <= 127) out_putchar((char)c);
    else if (c == '\r') out_puts(CP_RETURN);
    else if (c == '\n') out_puts(CP_LINEEND);
    else coloured_dot(c == 0 ? 12 : 15);
}

// One row of up to sixteen bytes; a short last row keeps its width.
void byte_row(const DumpData& d, uint32_t from) {
    uint32_t n = d.length - from < 16 ? d.length - from : 16;
    out_printf(" %8.8x  ", d.address + from);
    for (uint32_t i = 0; i < 16; i++) {
        if (i == 8) out_puts("- ");
        if (i < n) out_printf("%2.2X ", d.bytes[from + i]);
        else out_puts("   ");
    }
    out_putchar(' ');
    for (uint32_t i = 0; i < 16; i++) {
        if (i < n) show_char(d.bytes[from + i]);
        else out_putchar(' ');
    }
    out_puts("\r\n");
}

void byte_listing(const DumpData& d) {
    out_puts("\r\n Address    0  1  2  3  4  5  6  7    8  9  A  B  C  D  E  F  ASCII\r\n");
    out_puts(" --------  -----------------------   -----------------------  ----------------\r\n");
    // A key that waits (it is not read) ends the listing after the row.
    for (uint32_t shown = 0; shown < d.length; shown += 16) {
        bool key = keyboard_hit();
        byte_row(d, shown);
        if (key || keyboard_hit()) break;
    }
}

void link_chain(OxlinVar* v) {
    const char* name = v->name ? v->name : "";
    if (!v->parent) {
        out_printf("\r\n * Var %i::'%s' has no parents\n", v->level, name);
        return;
    }
    uint32_t self = oxlinAddressOfVar(v);
    out_printf("\r\n " CP_TOP " Parents of %i::%s (0x%x / %lu):\r\n", v->level, name, self, self);
    out_printf(" " CP_BRANCH " Value: '%-.65s'\r\n", value_of(v));
    out_puts(" " CP_VERTICAL "\r\n");
    out_puts(" " CP_VERTICAL " Lvl::Variable Name           This       -> Parent      Type   Const\r\n");
    out_puts(" " CP_VERTICAL " --------------------------------------------------------------------\r\n");
    // A chain is short; the bound only guards against a cycle.
    int steps = 0;
    for (OxlinVar* p = v->parent; p && steps < 1000; p = p->parent, steps++) {
        out_puts(p->parent ? " " CP_BRANCH : " " CP_LAST);
        out_printf(CP_DASH "%3i::%-20.20s\t0x%8.8x -> 0x%8.8x  %-.10s   %s\r\n", p->level, p->name ? p->name : "",
                   oxlinAddressOfVar(p), oxlinAddressOfVar(p->parent), oxlinVarKindName(p->type),
                   p->is_constant ? "True" : "False");
        out_puts(p->parent ? " " CP_VERTICAL " " : "   ");
        out_printf("  Value: '%-.65s'\r\n", value_of(p));
    }
    out_puts("\r\n");
}

int dump_variable(OxlinInterp* interp, char** argv) {
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    if (!v) {
        oxlinReportError(interp, "%s: Variable '%-.60s' not found\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    DumpData d;
    if (!data_of(v, &d)) {
        oxlinReportError(interp, "%s: Struct '%-.60s' has NULL %saddress\r\n", argv[0], argv[1],
                         v->type == OXLIN_VAR_STRUCT ? "block-" : "");
        return OXLIN_ERROR;
    }
    heading(v, d);
    byte_listing(d);
    link_chain(v);
    return OXLIN_OK;
}

// The held program's lines. Script files on this system end their lines
// with a line feed, those from elsewhere with CR LF: both end a line here.
std::vector<std::string> program_lines(const char* text) {
    std::vector<std::string> lines;
    const char* start = text;
    for (const char* p = text; *p; p++) {
        if (*p != '\n') continue;
        const char* end = p > start && p[-1] == '\r' ? p - 1 : p;
        lines.emplace_back(start, (size_t)(end - start));
        start = p + 1;
    }
    if (*start) lines.emplace_back(start);
    return lines;
}

// dump ?-echo? ?-crlf?: the held program, in the pager or as the result.
int dump_program(OxlinInterp* interp, int argc, char** argv) {
    const char* text = _loaded_program.text;
    if (!text || !*text) {
        oxlinReportError(interp, "No script loaded\r\n");
        return OXLIN_ERROR;
    }
    if (_encrypted_script) {
        oxlinReportError(interp, "%s: Can't display an encrypted script\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    bool echo = false, crlf = false;
    for (int i = 1; i < argc; i++) {
        if (strcasecmp(argv[i], "-echo") == 0) echo = true;
        else if (strcasecmp(argv[i], "-crlf") == 0) crlf = true;
    }
    if (echo) return oxlinSetResult(interp, text, 0);
    std::vector<std::string> lines = program_lines(text);
    std::vector<const char*> view;
    view.reserve(lines.size());
    for (const std::string& line : lines) view.push_back(line.c_str());
    oxlinDumpView(interp, view.data(), (int)view.size(), crlf ? 1 : 0, 1);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandDump(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5181);
    int counted = 0;
    for (int i = 1; i < argc; i++)
        if (argv[i][0] != '-') counted++;
    return oxlinGuarded("oxlinCommandDump", [&] {
        return counted == 0 ? dump_program(interp, argc, argv) : dump_variable(interp, argv);
    });
}
