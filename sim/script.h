// The simulation script the program carries.
//
// The script is kept as text files in sim/ (LF line ends), which the build
// turns into string data with CR LF line ends, one piece per file. The
// pieces are joined in the order of sim/CMakeLists.txt: the frame head (the
// console check, the settings and switches), the procedures, one file per
// subject, and last the top-level steps that draw the screen, open the box
// and run the endless main loop. Only the joined text is run.
#pragma once
#include <cstddef>

struct SimPiece {
    const char* name;  // the file the piece was made from, as "frame_head.ox"
    const char* text;  // its text, CR LF line ends
    size_t size;       // its length in bytes
};

extern const SimPiece sim_pieces[];
extern const int sim_piece_count;

// The first count pieces joined into one heap string, owned by the caller
// (strfree); NULL when memory runs out. sim_piece_count gives the whole
// script; one less leaves out the top-level steps.
char* sim_join_script(int count);
