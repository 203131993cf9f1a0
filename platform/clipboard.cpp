/*
 * Keeps the clipboard as one string plus a presence flag. Setting stores n bytes, or nothing for a
 * null text, and marks it present; emptying clears both.
 */
#include "platform/clipboard.h"

#include <string>

namespace {

bool g_has_text = false;
std::string g_text;

}  // namespace

bool clipboard_has_formats() { return g_has_text; }

const char* clipboard_text() { return g_has_text ? g_text.c_str() : nullptr; }

bool clipboard_set_text(const char* text, size_t n) {
    g_text.assign(text ? text : "", text ? n : 0);
    g_has_text = true;
    return true;
}

bool clipboard_empty() {
    g_text.clear();
    g_has_text = false;
    return true;
}
