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
