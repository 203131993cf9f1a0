/*
 * Joins the first count stored script pieces, in order, into one heap string, freed if an append
 * fails.
 */
#include "sim/script.h"

#include "incw/strings.h"

char* sim_join_script(int count) {
    char* text = nullptr;
    if (!strappend(&text, "", 0)) return nullptr;
    // Counts above sim_piece_count stop at the last piece.
    for (int i = 0; i < count && i < sim_piece_count; i++)
        if (!strappend(&text, sim_pieces[i].text, (int)sim_pieces[i].size)) {
            strfree(&text);
            return nullptr;
        }
    return text;
}
