// Clipboard service: one text entry. A program in a terminal reaches no
// desktop clipboard, so the clipboard lives in the process: what one command
// puts there, a later one reads.
#pragma once
#include <cstddef>

bool clipboard_has_formats();      // anything at all on the clipboard
const char* clipboard_text();      // the text entry, or NULL when there is none
bool clipboard_set_text(const char* text, size_t n);
bool clipboard_empty();            // removes everything
