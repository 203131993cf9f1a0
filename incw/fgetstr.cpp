// Open streams: validity, length and the line reader.
#include "incw/fgetstrw.h"
#include "incw/stdout.h"
#include "platform/files.h"

namespace {

constexpr int32_t LOOP_GUARD = 200000;

}  // namespace

int isstreamvalid(FILE* stream) {
    FilesEntry entry;
    return stream && files_describe_stream(stream, &entry) ? 1 : 0;
}

int64_t streamlength(FILE* stream) {
    if (!stream) return 0;
    rewind(stream);
    FilesEntry entry;
    return files_describe_stream(stream, &entry) ? entry.size : 0;
}

namespace {

// Where a line's characters go: a buffer of length + 1 bytes.
struct FixedLine {
    char* buffer;  // the caller's buffer
    void put(int32_t at, char c) { buffer[at] = c; }
    void end(int32_t at) { buffer[at] = 0; }
};

// Where a line's characters go: a text that grows as they come.
struct GrowingLine {
    std::string* text;  // the caller's text, emptied first
    void put(int32_t, char c) { text->push_back(c); }
    void end(int32_t) {}
};

// The line reader on any source of bytes: next() answers a byte or EOF.
template <class Next, class Line>
int32_t read_line(Next next, Line buffer, int32_t length, int32_t tabwidth, int16_t skiprest) {
    int32_t stored = 0, read = 0;
    int c = 0;
    while (stored < length) {
        c = next();
        if (c == EOF) break;
        read++;
        if (c == '\r') continue;
        if (c == '\n') break;
        if (c == '\t' && tabwidth > 0) {
            for (int32_t i = 0; i < tabwidth && stored < length; i++) buffer.put(stored++, ' ');
        } else {
            buffer.put(stored++, (char)c);
        }
    }
    if (skiprest && read > 0 && c != '\n' && c != EOF) {
        for (int32_t dropped = 0;; dropped++) {
            if (dropped >= LOOP_GUARD) {
                buffer.end(stored);
                out_printf("FATAL: Loop guard in %s:fgetstr, line: %li\n", "incw/fgetstrw.h",
                           (int32_t)__LINE__);
                return -1;
            }
            c = next();
            if (c == EOF || c == '\n' || c == 255) break;
        }
    }
    buffer.end(stored);
    if (c == '\n') return 10;
    if (c == EOF) return read > 0 ? 10 : -1;
    return read > 0 ? c : 0;
}

}  // namespace

int32_t fgetstr(FILE* stream, char* buffer, int32_t length, int32_t tabwidth, int16_t skiprest) {
    if (!stream || feof(stream)) return -1;
    if (!buffer) return 0;
    return read_line([stream] { return fgetc(stream); }, FixedLine{buffer}, length, tabwidth, skiprest);
}

int32_t fgetline(FILE* stream, std::string* line, int32_t length, int32_t tabwidth, int16_t skiprest) {
    line->clear();
    if (!stream || feof(stream)) return -1;
    return read_line([stream] { return fgetc(stream); }, GrowingLine{line}, length, tabwidth, skiprest);
}

int32_t fgetline_from(int (*next)(), std::string* line, int32_t length, int32_t tabwidth, int16_t skiprest) {
    line->clear();
    return read_line(next, GrowingLine{line}, length, tabwidth, skiprest);
}
