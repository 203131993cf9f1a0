// oxrun FILE [ARGS]: runs an Oxlin script file exactly as the program runs its
// embedded script. "-" reads the script from standard input. Prints nothing
// of its own, except that a script holding a NUL byte, which would end its
// text there, is refused with its offset on standard error and exit code 1.
// The script file stands where the program would: the script sees FILE as
// argv(0) and the ARGS from argv(1) on.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <fstream>
#include <string>

#include "commands/register.h"
#include "interp/runner.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string text;
    if (std::string(argv[1]) == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) return 2;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        fprintf(stderr, "oxrun: the script holds a NUL byte at offset %zu\n", nul);
        return 1;
    }
    oxlinPrepareProcess();
    return oxlinRunMain(text.c_str(), argc - 1, argv + 1, oxlinRegisterCoreCommands);
}
