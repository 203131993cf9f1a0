// A file's bytes read and written whole, for the tests of the file routines.
#pragma once
#include <fstream>
#include <iterator>
#include <string>

inline std::string readall(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeall(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}
