/*
 * Shows a one-line text prompt box in the console and answers a heap copy of what was typed.
 * InputBoxGeometry works out size and place in desktop units. InputBoxDialog turns the console
 * window into such units, divides the result back into cells for a PromptBox, and runs it.
 */
#include "incw/inputbox.h"

#include <string>

#include "incw/promptbox.h"
#include "incw/strings.h"
#include "incw/textbox.h"
#include "platform/console.h"

// A width under 2 becomes 30% of the desktop width and is not raised to 250; for example, desktop
// 800 and width 0 give 240. A height under 2 becomes 130. A negative x or y centres the box on
// that axis.
InputBoxPlace InputBoxGeometry(int desktop_width, int desktop_height, int x, int y, int width, int height) {
    if (width < 2) width = (int)(0.3 * desktop_width);
    else if (width < 250) width = 250;
    if (height < 2) height = 130;
    else if (height < 120) height = 120;
    if (x < 0) x = desktop_width / 2 - width / 2;
    if (y < 0) y = desktop_height / 2 - height / 2;
    return InputBoxPlace{x, y, width, height};
}

char* InputBoxDialog(void*, const char* prompt, const char* deftext, const char* title, int x, int y, int width,
                     int height, int32_t, int32_t colour, int password) {
    int wl, wt, wr, wb;
    console_window(&wl, &wt, &wr, &wb);
    // The console window's cell counts are scaled to desktop units so that callers' sizes mean the
    // same here as in InputBoxGeometry.
    InputBoxPlace place = InputBoxGeometry((wr - wl + 1) * k_inputbox_cell_width,
                                           (wb - wt + 1) * k_inputbox_cell_height, x, y, width, height);
    PromptBox p;
    p.caption = title ? title : "";
    p.lines.push_back(prompt ? prompt : "");
    p.text = deftext ? deftext : "";
    p.max_length = 255;
    p.password = password != 0;
    p.x = place.x / k_inputbox_cell_width;
    p.y = place.y / k_inputbox_cell_height;
    p.width = place.width / k_inputbox_cell_width;
    p.height = place.height / k_inputbox_cell_height;
    // Colour -1 picks the default text box attribute; any other value keeps only its low byte.
    p.attr = colour == -1 ? k_textbox_attr : (uint16_t)(colour & 0xFF);
    // The prompt is cut to the box rather than widening it past its size.
    int inner = p.width - 4;
    if (inner > 0 && (int)p.lines[0].size() > inner) p.lines[0].resize((size_t)inner);
    std::string text;
    // A cancelled box and an empty answer both give NULL, so the caller cannot tell them apart.
    if (!promptbox_run(p, text) || text.empty()) return nullptr;
    char* result = nullptr;
    // With *result NULL, strappend allocates a fresh copy; the caller frees it.
    strappend(&result, text.c_str(), (int)text.size());
    return result;
}
