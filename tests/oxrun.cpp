// oxrun FILE [ARGS]: runs an Oxlin script file exactly as the program runs its
// embedded script. "-" reads the script from standard input. Prints nothing
// of its own, except on standard error: without a script, or with "--help",
// one usage line (exit code 2); a file it cannot open, with the reason
// (exit code 2); a script holding a NUL byte, which would end its text
// there, with the byte's offset (exit code 1).
// The script file stands where the program would: the script sees FILE as
// argv(0) and the ARGS from argv(1) on.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/register.h"
#include "interp/runner.h"

// The whole of an open stream.
static std::string read_all(FILE* f) {
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    return text;
}

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        fputs("usage: oxrun FILE|- [ARGS...]\n", stderr);
        return 2;
    }
    std::string text;
    if (std::string(argv[1]) == "-") {
        text = read_all(stdin);
    } else {
        FILE* f = fopen(argv[1], "rb");
        if (!f) {
            fprintf(stderr, "oxrun: cannot open %s: %s\n", argv[1], strerror(errno));
            return 2;
        }
        text = read_all(f);
        fclose(f);
    }
    size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        fprintf(stderr, "oxrun: the script holds a NUL byte at offset %zu\n", nul);
        return 1;
    }
    oxlinPrepareProcess();
    return oxlinRunMain(text.c_str(), argc - 1, argv + 1, oxlinRegisterCoreCommands);
}
