// Macro expansion inside a text: the expressions of #if and #exec, the text
// of #echo and the values that replace a macro name in the script.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/variantlist.h"
#include "interp/text/preprocess.h"

char* oxlinMppExpandMacros(char** holder, VariantList* definitions) {
    if (!holder || !*holder) return nullptr;
    static const char cuts[] = " \t{}[]()';";
    std::string out;
    std::string word;
    auto flush_word = [&]() {
        if (word.empty()) return;
        const char* value = definitions ? definitions->getstr(word.c_str()) : nullptr;
        out += value ? value : word;
        word.clear();
    };
    for (const char* p = *holder; *p; p++) {
        if (strchr(cuts, *p)) {
            flush_word();
            out += *p;
        } else {
            word += *p;
        }
    }
    flush_word();
    if (!out.empty() && out.front() == '"') out.erase(0, 1);
    if (!out.empty() && out.back() == '"') out.pop_back();
    if (out.empty()) return nullptr;
    char* copy = strdup(out.c_str());
    if (!copy) return nullptr;
    free(*holder);
    *holder = copy;
    return copy;
}
