// Tests and cuts on expression text that the compiler makes: top-level
// commas, command form, unclosed parentheses.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/strings.h"
#include "interp/compiler.h"

// A comma counts only at paren depth 0, so "f(a,b),c" answers true and "f(a,b)" false.
bool oxlinHasTopLevelComma(const char* text) {
    int depth = 0;
    for (const char* p = text ? text : ""; *p; p++) {
        if (*p == '(') depth++;
        else if (*p == ')') depth--;
        else if (*p == ',' && depth == 0) return true;
    }
    return false;
}

// Separators inside parentheses stay in the part, and empty parts are dropped: "(1,2),,3" split on
// ',' gives "(1,2)" and "3".
std::vector<std::string> oxlinSplitTopLevelParts(const char* text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    int depth = 0;
    for (const char* p = text ? text : ""; *p; p++) {
        if (*p == '(') depth++;
        else if (*p == ')') depth--;
        if (*p == separator && depth == 0) {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
            continue;
        }
        part += *p;
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

// Answers 0 and leaves *parts alone when parts is NULL or *parts already points to an array;
// otherwise it appends each part in order and answers the last count strarrayappend gave.
int oxlinSplitTopLevel(const char* text, char*** parts, char separator) {
    if (!parts || *parts) return 0;
    std::vector<std::string> cut = oxlinSplitTopLevelParts(text, separator);
    int count = 0;
    for (const std::string& part : cut) {
        char* word = (char*)part.c_str();
        count = strarrayappend(parts, count, &word, 1, 0);
    }
    return count;
}

bool oxlinIsCommandForm(const char* text) {
    static const char allowed[] = "01234567890.+-/*^()[]~!&|%<>()=?\t ";
    for (const char* p = text ? text : ""; *p;) {
        // After "funct " must come at least one character that is not a blank or bracket, then a
        // blank; that name is skipped without checking its characters, so "funct sin (1)" passes
        // and "funct sin[" fails.
        if (strncmp(p, "funct ", 6) == 0) {
            const char* q = p + 6;
            while (*q && !strchr(" \t[]", *q)) q++;
            if (q == p + 6 || (*q != ' ' && *q != '\t')) return false;
            p = q + 1;
            continue;
        }
        if (!strchr(allowed, *p)) return false;
        p++;
    }
    return true;
}

bool oxlinHasUnclosedParen(const char* text) {
    // Only the last '(' is tested; it counts as closed once a ')' after it is not directly
    // followed by another ')'. In "f((1))" the final ')' ends the text, so this answers false.
    const char* open = text ? strrchr(text, '(') : nullptr;
    if (!open) return false;
    for (const char* p = open + 1; *p; p++)
        if (*p == ')' && p[1] != ')') return false;
    return true;
}
