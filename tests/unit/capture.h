// Captures what a piece of code writes to standard output.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "incw/stdout.h"

inline std::string capture_stdout(const std::function<void()>& fn) {
    out_flush();
    fflush(stdout);
    char name[] = "/tmp/kesmoor-capture-XXXXXX";
    int fd = mkstemp(name);
    int saved = dup(1);
    dup2(fd, 1);
    fn();
    out_flush();
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, (size_t)n);
    close(fd);
    unlink(name);
    return text;
}

// The console pads a line it clears with blanks; without a terminal they are
// plain output. Drops blanks that stand just before a line end.
inline std::string strip_padding(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\r' || c == '\n')
            while (!out.empty() && out.back() == ' ') out.pop_back();
        out += c;
    }
    return out;
}
