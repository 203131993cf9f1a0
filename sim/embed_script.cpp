// The build's embedding step: turns the simulation's script files (LF line
// ends) into C++ string data with CR LF line ends, one piece per file, in
// the order given.
//
// Usage: embed_script OUTPUT.cpp FILE...
// A CR LF already in a file stays one line end; a file whose last line has
// no line end gets one, so that no line of one piece runs into the next.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The file's text with every line end CR LF.
bool read_piece(const char* path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text->clear();
    for (size_t i = 0; i < raw.size(); i++) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        if (raw[i] == '\n') *text += '\r';
        *text += raw[i];
    }
    if (!text->empty() && text->back() != '\n') *text += "\r\n";
    return true;
}

// The text as C++ string literals, one source line per script line.
void write_literal(FILE* out, const std::string& text) {
    fputs("    \"", out);
    for (size_t i = 0; i < text.size(); i++) {
        unsigned char c = (unsigned char)text[i];
        if (c == '\n') {
            fputs(i + 1 < text.size() ? "\\n\"\n    \"" : "\\n", out);
        } else if (c == '\r') {
            fputs("\\r", out);
        } else if (c == '\t') {
            fputs("\\t", out);
        } else if (c == '"' || c == '\\') {
            fprintf(out, "\\%c", c);
        } else if (c < 32 || c >= 127) {
            fprintf(out, "\\%03o", c);  // octal: never runs into the next character
        } else {
            fputc(c, out);
        }
    }
    fputs("\"", out);
}

// The last path component, the piece's name.
std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: embed_script OUTPUT.cpp FILE...\n");
        return 2;
    }
    std::vector<std::string> texts;
    for (int i = 2; i < argc; i++) {
        std::string text;
        if (!read_piece(argv[i], &text)) {
            fprintf(stderr, "embed_script: cannot read %s\n", argv[i]);
            return 1;
        }
        texts.push_back(text);
    }
    std::string temp = std::string(argv[1]) + ".new";
    FILE* out = fopen(temp.c_str(), "wb");
    if (!out) {
        fprintf(stderr, "embed_script: cannot write %s\n", temp.c_str());
        return 1;
    }
    fputs("// Made by the build from the simulation's script files: do not edit.\n", out);
    fputs("#include \"sim/script.h\"\n\nnamespace {\n\n", out);
    for (size_t i = 0; i < texts.size(); i++) {
        fprintf(out, "const char piece_%zu[] =\n", i);
        write_literal(out, texts[i]);
        fputs(";\n\n", out);
    }
    fputs("}  // namespace\n\nconst SimPiece sim_pieces[] = {\n", out);
    for (size_t i = 0; i < texts.size(); i++)
        fprintf(out, "    {\"%s\", piece_%zu, sizeof piece_%zu - 1},\n", base_name(argv[i + 2]).c_str(), i, i);
    fprintf(out, "};\n\nconst int sim_piece_count = %zu;\n", texts.size());
    bool ok = fclose(out) == 0;
    if (!ok || rename(temp.c_str(), argv[1]) != 0) {
        fprintf(stderr, "embed_script: cannot write %s\n", argv[1]);
        remove(temp.c_str());
        return 1;
    }
    return 0;
}
