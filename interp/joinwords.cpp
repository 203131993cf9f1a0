// Joining command words into list text for the assignment forms of let.
#include <cstdlib>
#include <cstring>
#include <string>

#include "interp/subst.h"

char* oxlinJoinWords(char** words, int count, int start) {
    if (!words) return nullptr;
    if (start < 0) start = 0;
    if (count - start == 1) return strdup(words[start] ? words[start] : "");
    std::string out;
    for (int i = start; i < count; i++) {
        char* w = words[i];
        if (i > start) out += ' ';
        if (!w) continue;
        size_t len = strlen(w);
        if (len > 0 && w[0] == '{' && w[len - 1] == '}') {
            // The outer braces go, in the caller's word itself.
            size_t lead = 0;
            while (lead < len && w[lead] == '{') lead++;
            size_t end = len;
            while (end > lead && w[end - 1] == '}') end--;
            memmove(w, w + lead, end - lead);
            w[end - lead] = 0;
        }
        if (strchr(w, ' ') || strchr(w, '\t')) {
            out += '{';
            out += w;
            out += '}';
        } else {
            out += w;
        }
    }
    return strdup(out.c_str());
}
