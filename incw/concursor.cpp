// Moving the cursor by steps from a recorded position.
#include "incw/console.h"
#include "incw/lineedit.h"

// Written only by MoveCursor with flags 0; it is apart from each state's own saved_x and saved_y.
CursorPosition _saved_cursor = {0, 0};

// Restore runs first and save last, so a save records the position after this call's moves. Right,
// left, line start and line end exclude one another in that priority. Up and down are applied on
// their own. Left and up never go below column or row 1.
void MoveCursor(CursorState* state, int flags) {
    if (!state) return;
    if (flags == 0) {
        _saved_cursor.x = state->x;
        _saved_cursor.y = state->y;
        return;
    }
    auto go = [state](int32_t x, int32_t y) {
        state->x = x;
        state->y = y;
        GotoXY(x, y);
    };
    if (flags & CURSOR_RESTORE) go(state->saved_x, state->saved_y);
    if (flags & CURSOR_RIGHT)
        go(state->x + 1, state->y);
    else if (flags & CURSOR_LEFT) {
        if (state->x > 1) go(state->x - 1, state->y);
    } else if (flags & CURSOR_LINE_START)
        go(1, state->y);
    else if (flags & CURSOR_LINE_END)
        go(ConsoleWidth(), state->y);
    if (flags & CURSOR_UP) {
        if (state->y > 1) go(state->x, state->y - 1);
    } else if (flags & CURSOR_DOWN)
        go(state->x, state->y + 1);
    if (flags & CURSOR_SAVE) {
        state->saved_x = state->x;
        state->saved_y = state->y;
    }
}
