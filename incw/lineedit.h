// The console line editor: one line of input with a default text, echo or a
// mask character and a fixed maximum; and a record of the cursor position.
#pragma once
#include <cstdint>

// Edits the text in buffer (its default text on entry, the line on return)
// with at most n characters (limited to 1..255). Answers the key that ended
// the input: 13 Enter, 9 Tab, 26 Ctrl-Z, 0 a function key; 27 after Esc or F10
// and 3 after Ctrl-C, which leave the buffer as it was; 10 when the line was
// left empty, which clears the first n bytes of the buffer. The buffer holds
// at least n + 1 bytes.
int ConsoleGetLine(char* buffer, int n, int mask_on, char mask);

// The cursor as last read or set (1-based), and a saved position (0 until
// saved).
struct CursorState {
    int32_t x, y;
    int32_t saved_x, saved_y;
    CursorState();
};
