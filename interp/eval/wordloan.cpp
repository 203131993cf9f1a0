// The handlers that may be given borrowed words.
#include "interp/wordloan.h"

#include <strings.h>

namespace {

// One marked handler.
struct Borrower {
    OxlinCmdProc handler;             // the handler
    const char* const* subcommands;   // the word-1 names it qualifies for (NULL-ended), or NULL: all
};

// The marked handlers (a handful: a fixed table).
Borrower g_borrowers[8];
int g_borrower_count = 0;

}  // namespace

void oxlinMarkBorrowing(OxlinCmdProc handler, const char* const* subcommands) {
    for (int i = 0; i < g_borrower_count; i++)
        if (g_borrowers[i].handler == handler) return;
    if (g_borrower_count == (int)(sizeof g_borrowers / sizeof g_borrowers[0])) return;
    g_borrowers[g_borrower_count++] = Borrower{handler, subcommands};
}

bool oxlinMayBorrow(OxlinCmdProc handler, int argc, char** argv) {
    for (int i = 0; i < g_borrower_count; i++) {
        const Borrower& b = g_borrowers[i];
        if (b.handler != handler) continue;
        if (!b.subcommands) return true;
        if (argc < 2) return false;
        for (const char* const* s = b.subcommands; *s; s++)
            if (strcasecmp(argv[1], *s) == 0) return true;
        return false;
    }
    return false;
}
