// dict subcommands that print a dictionary's table through the console
// layer: walk, debug and info. Variables are shown by their addressof
// numbers, the table's own records by the registry's report numbers.
#include <cstring>
#include <string>

#include "commands/data/dictcmd.h"
#include "incw/addrnumber.h"
#include "incw/console.h"
#include "incw/hashtable.h"
#include "incw/numbers.h"
#include "interp/blocks.h"
#include "interp/interp.h"

// Colour of debug's frame lines.
static const int k_frame_colour = 13;

static void dash_line() { ConsolePrintf("%s\r\n", std::string(70, '-').c_str()); }

// A count word: its leading integer, 0 for a negative one.
static int32_t count_word(const char* word) {
    int32_t n = strtoint32(word);
    return n < 0 ? 0 : n;
}

int dict_walk(OxlinInterp* interp, int argc, char** argv) {
    bool bare = false;
    int32_t limit = 0;
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-bare") == 0) bare = true;
        else limit = count_word(argv[i]);
    }
    OxlinVar* v = dict_table_var(interp, argv[2]);
    if (!v) {
        oxlinReportError(interp, "%s %s: Dictionary variable '%s' not found\r\n", argv[0], argv[1], argv[2]);
        return OXLIN_ERROR;
    }
    v->table->dump(limit, 0, bare ? 1 : 0);
    return OXLIN_OK;
}

int dict_debug(OxlinInterp* interp, int argc, char** argv) {
    int32_t count = argc > 3 ? count_word(argv[3]) : 0;
    OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    SetTextAttr(k_frame_colour);
    dash_line();
    ConsolePrintf("Dict object\t0x%x (%.40s)\r\n", oxlinAddressOfVar(v), argv[2]);
    dash_line();
    if (v) {
        SetTextAttr(7);
        ConsolePrintf("this->next\t0x%x\r\n", oxlinAddressOfVar(v->next));
        ConsolePrintf("this->parent\t0x%x\r\n", oxlinAddressOfVar(v->parent));
        ConsolePrintf("this->val\t%.50s\r\n", v->val ? v->val : "");
        ConsolePrintf("this->table\t0x%x\r\n", addressnumber(v->table));
        if (v->table) v->table->printfields(count);
        SetTextAttr(k_frame_colour);
    }
    dash_line();
    SetTextAttr(7);
    return OXLIN_OK;
}

int dict_info(OxlinInterp* interp, int, char** argv) {
    OxlinVar* v = dict_table_var(interp, argv[2]);
    if (!v) return OXLIN_ERROR;
    ConsolePrintf("Dictionary '%s' at address 0x%x %i item(s)\r\n", argv[2], oxlinAddressOfVar(v),
                  (int)v->table->count());
    v->table->statistics();
    return OXLIN_OK;
}
