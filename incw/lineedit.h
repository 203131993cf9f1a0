// The console line editor: one line of input with a default text, echo or a
// mask character and a fixed maximum; and a record of the cursor position
// with the small routine that moves it.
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

// What MoveCursor does; the horizontal moves exclude each other in this
// order (right, left, line start, line end), and so do the vertical ones.
enum {
    CURSOR_RESTORE = 0x2,     // go to the state's saved position first
    CURSOR_RIGHT = 0x4,       // one column right
    CURSOR_LEFT = 0x8,        // one column left, unless in column 1
    CURSOR_LINE_START = 0x100,  // column 1 of the row
    CURSOR_LINE_END = 0x200,  // the window's last column of the row
    CURSOR_UP = 0x10,         // one row up, unless in row 1
    CURSOR_DOWN = 0x20,       // one row down
    CURSOR_SAVE = 0x1         // after the moves, keep the position in the state
};

// A position kept apart from any state: MoveCursor with no flag at all
// stores the state's position here.
struct CursorPosition {
    int32_t x, y;  // column and row, 1-based; 0 until stored
};
extern CursorPosition _saved_cursor;

// Moves the cursor as the flags ask (see above); the state's x and y follow
// each move.
void MoveCursor(CursorState* state, int flags);
