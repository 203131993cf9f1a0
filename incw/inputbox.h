// The input box: a modal text-entry box with a prompt, an edit field and the
// buttons Ok and Cancel, drawn as a text-mode prompt box on the console
// (incw/promptbox.h, which lists its keys).
//
// Its place and size are given in pixels, as a window's are. The desktop is
// the console window, each cell 8 pixels wide and 16 high; the box takes the
// cells its pixel rectangle covers, at least as many as its contents need,
// and stays inside the window.
#pragma once
#include <cstdint>

const int k_inputbox_cell_width = 8, k_inputbox_cell_height = 16;

struct InputBoxPlace {
    int x, y, width, height;  // pixels
};

// The box's place and size on a desktop of the given pixel size: a width
// below 2 is 0.3 of the desktop's, from 2 to 249 it is 250; a height below 2
// is 130, from 2 to 119 it is 120; a negative x or y centres the box on that
// axis.
InputBoxPlace InputBoxGeometry(int desktop_width, int desktop_height, int x, int y, int width, int height);

// Runs the box and answers the text entered as a new heap string that the
// caller owns, or NULL when the box was cancelled, the text is empty or the
// console window cannot hold the box. The owner and the reserved value make no
// difference on a console; colour -1 is the box's own colours, any other
// value the console text attribute (low byte) of the box. With password set
// the field shows "*" for each character. The text holds at most 255
// characters.
char* InputBoxDialog(void* owner, const char* prompt, const char* deftext, const char* title, int x, int y,
                     int width, int height, int32_t reserved, int32_t colour, int password);
