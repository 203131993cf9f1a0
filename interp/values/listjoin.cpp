// The four joiners that make list text out of words, side by side: they
// differ on purpose in the lone word, the empty word, tabs and braced words.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/strings.h"
#include "interp/listtext.h"

// Every word, a lone one too, braced for a blank or tab unless it starts "{"; at most cap (> 0).
char* oxlinMergeList(char** words, int count, int cap) {
    if (!words || count <= 0) return nullptr;
    if (cap > 0 && count > cap) count = cap;
    size_t total = 0;
    for (int i = 0; i < count; i++) {
        const char* w = words[i];
        if (!w || !*w) {
            total += 2;
        } else {
            total += strlen(w);
            if (*w != '{' && strpbrk(w, " \t")) total += 2;
        }
        total++;  // a blank, or the terminator after the last
    }
    char* s = (char*)malloc(total);
    if (!s) return nullptr;
    char* q = s;
    for (int i = 0; i < count; i++) {
        const char* w = words[i];
        if (i > 0) *q++ = ' ';
        if (!w || !*w) {
            *q++ = '{';
            *q++ = '}';
            continue;
        }
        size_t n = strlen(w);
        bool brace = *w != '{' && strpbrk(w, " \t");
        if (brace) *q++ = '{';
        memcpy(q, w, n);
        q += n;
        if (brace) *q++ = '}';
    }
    *q = 0;
    return s;
}

// A lone word as it is; braced for a blank only, even one that starts with "{"; into *held (NULL).
char* oxlinJoinList(char** held, int argc, char** argv) {
    if (!held || *held) return nullptr;
    if (argc <= 0) return nullptr;
    if (argc == 1) return strappend(held, argv[0] ? argv[0] : "", 0);
    std::string out;
    for (int i = 0; i < argc; i++) {
        const char* w = argv[i];
        if (i) out += ' ';
        if (!w || !*w) out += "{}";
        else if (strchr(w, ' ')) {
            out += '{';
            out += w;
            out += '}';
        } else {
            out += w;
        }
    }
    *held = strdup(out.c_str());
    return *held;
}

// A lone word as it is; braced for a blank or tab; the words from first on (an args parameter).
std::string oxlinJoinArgs(int argc, char** argv, int first) {
    if (argc - first == 1) return argv[first];
    std::string out;
    for (int i = first; i < argc; i++) {
        const char* w = argv[i];
        if (i > first) out += ' ';
        if (!*w) {
            out += "{}";  // an empty word is still an element
        } else if (strchr(w, ' ') || strchr(w, '\t')) {
            out += '{';
            out += w;
            out += '}';
        } else {
            out += w;
        }
    }
    return out;
}

// Outer braces come off in place; a lone word as it is; braced for blank or tab; "" adds nothing.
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
