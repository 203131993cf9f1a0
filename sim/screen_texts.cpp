// The build's step that makes the stored screen: the picture and its colours
// as the two base64 texts the script shows in one go, written as a script
// piece that sets `diag_text` and `attribs`.
//
// Usage: screen_texts OUTPUT.ox PICTURE.txt COLOURS.txt
//
// The picture is UTF-8 text, one screen row a line, each character the
// Unicode counterpart of its code-page-437 byte; "·" stands for byte 255 (the
// blank glyph of the main lines), since the picture has no use for the code
// page's own middle dot. Rows shorter than 80 columns are filled with blanks
// to 80, except the last, which ends at its last character so that printing
// it never scrolls the screen. The rows are joined by CR LF, and each
// backslash is written twice, since the script prints each row as a format.
//
// The colours are the row runs of screen_colours.txt (see its head): one
// 16-bit little-endian attribute per cell, 80 by 30 from the top left.
//
// Both texts are cut into lines of 100 characters joined by line ends (CR LF
// once embedded); the base64 decoder skips them.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "incw/encodings.h"
#include "platform/cp437.h"

namespace {

const int k_columns = 80;     // cells per screen row
const int k_rows = 30;        // screen rows
const size_t k_line = 100;    // characters per line of a base64 text

bool read_file(const char* path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return true;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The next UTF-8 character of text at *at, or -1 when it is malformed.
int32_t next_utf8(const std::string& text, size_t* at) {
    unsigned char c = (unsigned char)text[(*at)++];
    int more = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (more < 0) return -1;
    int32_t code = more == 0 ? c : c & (0x3F >> more);
    for (int i = 0; i < more; i++) {
        if (*at >= text.size() || ((unsigned char)text[*at] & 0xC0) != 0x80) return -1;
        code = code << 6 | ((unsigned char)text[(*at)++] & 0x3F);
    }
    return code;
}

// The picture's rows in code page 437, as the script prints them.
bool make_picture(const std::string& utf8, std::string* out, std::string* why) {
    std::vector<std::string> rows = split_lines(utf8);
    if ((int)rows.size() != k_rows) {
        *why = "the picture has " + std::to_string(rows.size()) + " rows, not 30";
        return false;
    }
    out->clear();
    for (int r = 0; r < k_rows; r++) {
        std::string bytes;
        for (size_t at = 0; at < rows[r].size();) {
            int32_t code = next_utf8(rows[r], &at);
            int byte = code == 0xB7 ? 255 : code < 0 ? -1 : cp437_from_unicode((uint32_t)code);
            if (byte < 0) {
                *why = "row " + std::to_string(r + 1) + " holds a character that code page 437 lacks";
                return false;
            }
            bytes += (char)byte;
        }
        if ((int)bytes.size() > k_columns) {
            *why = "row " + std::to_string(r + 1) + " is wider than 80 columns";
            return false;
        }
        if (r + 1 < k_rows) bytes.resize(k_columns, ' ');
        if (r) *out += "\r\n";
        for (char c : bytes) {
            if (c == '\\') *out += '\\';
            *out += c;
        }
    }
    return true;
}

// One run "first-last attr" or "column attr" of a row, into the row's cells.
bool add_run(const std::string& run, std::vector<int>* cells) {
    int first = 0, last = 0;
    unsigned attr = 0;
    char tail = 0;
    if (sscanf(run.c_str(), "%d-%d %x %c", &first, &last, &attr, &tail) != 3) {
        if (sscanf(run.c_str(), "%d %x %c", &first, &attr, &tail) != 2) return false;
        last = first;
    }
    if (first != (int)cells->size() + 1 || last < first || last > k_columns || attr > 0xFF) return false;
    cells->insert(cells->end(), (size_t)(last - first + 1), (int)attr);
    return true;
}

// The attribute image: two bytes a cell, low byte first.
bool make_colours(const std::string& table, std::string* out, std::string* why) {
    out->clear();
    int row = 0;
    for (const std::string& line : split_lines(table)) {
        if (line.empty() || line[0] == '#') continue;
        row++;
        size_t blank = line.find(' ');
        if (blank == std::string::npos || atoi(line.c_str()) != row) {
            *why = "the colour table's rows are not 1 to 30 in order (at row " + std::to_string(row) + ")";
            return false;
        }
        std::vector<int> cells;
        std::stringstream runs(line.substr(blank + 1));
        std::string run;
        while (std::getline(runs, run, ','))
            if (!add_run(run.substr(run.find_first_not_of(' ')), &cells)) {
                *why = "row " + std::to_string(row) + " has a bad run: " + run;
                return false;
            }
        if ((int)cells.size() != k_columns) {
            *why = "row " + std::to_string(row) + " does not name columns 1 to 80";
            return false;
        }
        for (int attr : cells) {
            *out += (char)attr;
            *out += '\0';
        }
    }
    if (row != k_rows) {
        *why = "the colour table has " + std::to_string(row) + " rows, not 30";
        return false;
    }
    return true;
}

// The bytes in base64, in lines of k_line characters.
std::string base64_lines(const std::string& bytes) {
    char* text = nullptr;
    EncodeString64(bytes.data(), &text, (int)bytes.size(), 0, 0);
    std::string one = text ? text : "";
    free(text);
    std::string out;
    for (size_t at = 0; at < one.size(); at += k_line) out += (at ? "\n" : "") + one.substr(at, k_line);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: screen_texts OUTPUT.ox PICTURE.txt COLOURS.txt\n");
        return 2;
    }
    std::string picture_utf8, table, picture, colours, why;
    if (!read_file(argv[2], &picture_utf8) || !read_file(argv[3], &table)) {
        fprintf(stderr, "screen_texts: cannot read %s or %s\n", argv[2], argv[3]);
        return 1;
    }
    if (!make_picture(picture_utf8, &picture, &why) || !make_colours(table, &colours, &why)) {
        fprintf(stderr, "screen_texts: %s\n", why.c_str());
        return 1;
    }
    std::string temp = std::string(argv[1]) + ".new";
    FILE* out = fopen(temp.c_str(), "wb");
    if (!out) {
        fprintf(stderr, "screen_texts: cannot write %s\n", temp.c_str());
        return 1;
    }
    fputs("\n# The stored screen: the picture in code page 437 and its colours, both in\n"
          "# base64 (made by the build from sim/screen_picture.txt and\n"
          "# sim/screen_colours.txt). Quoted, so that nothing inside is rewritten.\n",
          out);
    fprintf(out, "set diag_text \"%s\"\n", base64_lines(picture).c_str());
    fprintf(out, "set attribs \"%s\"\n", base64_lines(colours).c_str());
    bool ok = fclose(out) == 0;
    if (!ok || rename(temp.c_str(), argv[1]) != 0) {
        fprintf(stderr, "screen_texts: cannot write %s\n", argv[1]);
        remove(temp.c_str());
        return 1;
    }
    return 0;
}
