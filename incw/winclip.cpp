// The text clipboard, the print-screen key and the window-message pump.
#include <cstring>
#include <string>

#include "incw/winsys.h"
#include "platform/clipboard.h"

BSTR ClipboardGetText() {
    if (!clipboard_has_formats()) return nullptr;
    const char* text = clipboard_text();
    if (!text || !*text) return nullptr;
    return SysAllocStringByteLen(text, (uint32_t)strlen(text));
}

int ClipboardClear() { return clipboard_empty() ? 1 : 0; }

int ClipboardSetText(const char* text, int append) {
    if (!text || !*text) return 0;
    if (append && clipboard_has_formats()) {
        const char* old = clipboard_text();
        if (old && *old) {
            std::string joined = std::string(old) + text;
            return clipboard_set_text(joined.data(), joined.size()) ? 1 : 0;
        }
    }
    return clipboard_set_text(text, strlen(text)) ? 1 : 0;
}

int ClipboardIsEmpty() { return clipboard_has_formats() ? 0 : 1; }

void PressPrintScreen() {
    // A terminal program cannot press keys for the desktop: nothing happens.
}

void PumpMessages() {
    // A terminal program has no window messages to dispatch.
}
