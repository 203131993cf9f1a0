// oxswrite IN OUT METHOD [KEY]: writes IN as an encrypted script OUT with the
// scrambler and pass phrase the program reads them with. METHOD is the
// header's number; KEY keys the body (the pass phrase by default). A test
// tool: the program itself only reads such files.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/oxs_write.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: oxswrite IN OUT METHOD [KEY]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return 2;
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string image = oxs_encrypt(body, (unsigned)atoi(argv[3]), argc >= 5 ? argv[4] : nullptr);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(image.data(), (std::streamsize)image.size());
    return out ? 0 : 1;
}
