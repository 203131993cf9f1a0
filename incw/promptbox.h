// A text-mode prompt box: lines of text, a one-line edit field and two
// buttons, on the console (incw/textbox.h), read from the keyboard service.
// The input box and the file and folder dialogs are prompt boxes.
//
// Keys (the focus starts in the field; keys not listed do nothing):
//   field:   characters insert at the caret, Backspace and Del delete, the
//            arrows, Home and End move the caret; Tab to the OK button,
//            Enter accepts
//   OK:      Tab to Cancel, Enter and Space accept
//   Cancel:  Tab to the field, Enter and Space cancel
//   anywhere: Esc and Alt+C cancel, Alt+O accepts
// Enter is 13, or 10 as a line feed from redirected input. At the end of a
// closed input every read is Esc, so the box is cancelled.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PromptBox {
    std::string caption;
    std::vector<std::string> lines;  // shown above the field
    std::string text;                // the field's first text
    int max_length = 255;            // the most characters the field takes
    bool password = false;           // the field shows "*" for each character
    std::string ok_label = "Ok", cancel_label = "Cancel";
    int x = -1, y = -1;              // the window cell of the top-left corner; negative: centred
    int width = 0, height = 0;       // cells; smaller than the contents need: just large enough
    uint16_t attr = 0x70;
};

// The box's cell size for the contents: the given size, at least what they need.
void promptbox_size(const PromptBox& p, int* width, int* height);
// Runs the box until it is accepted (true, the field's text in out) or
// cancelled (false). False also when the console window cannot hold it.
bool promptbox_run(const PromptBox& p, std::string& out);
