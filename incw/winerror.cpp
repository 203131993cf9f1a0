// System error texts.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/stdout.h"
#include "incw/winsys.h"
#include "platform/syserror.h"

namespace {

// The copy includes the NUL; NULL when malloc fails; the caller frees it.
char* heap_text(const std::string& s) {
    char* out = (char*)malloc(s.size() + 1);
    if (out) memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

}  // namespace

void ReportLastError(const char* message, int showbox) {
    uint32_t code = syserror_last();
    const char* found = syserror_text(code);
    // A code with no system text prints as an empty text.
    std::string text = found ? found : "";
    if (showbox) {
        // No message boxes in a terminal: the box's text and caption are printed.
        out_printf("%s: (GetLastError: %lu) [%s]\n", message ? message : "", code, text.c_str());
        return;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '.')) text.pop_back();
    out_printf("GetLastError(%li) [%s]\n", (int32_t)syserror_last(), text.c_str());
}

char* GetErrorText(uint32_t code) {
    // 0 stands for the last error.
    if (code == 0) code = syserror_last();
    const char* found = syserror_text(code);
    if (found) {
        std::string text = found;
        // Carriage returns are trimmed here as well.
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == '.'))
            text.pop_back();
        return heap_text(text);
    }
    // Of the codes without a system text, only 12003 gets a fixed text; the others give NULL.
    if (code == 12003) return heap_text("Internet extended error");
    return nullptr;
}
