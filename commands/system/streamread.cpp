// gets and read: lines and blocks from streams.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "commands/system/streams.h"
#include "commands/system/system.h"
#include "incw/fgetstrw.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "interp/interp.h"

namespace {

constexpr int32_t GETS_DEFAULT_LENGTH = 4096;
constexpr int64_t READ_LINE_LENGTH = 1024;
constexpr int64_t READ_MAX_LENGTH = 2147483646;

int read_error(OxlinInterp* interp, const char* word, bool byline) {
    oxlinSetResult(interp, "", 0);
    if (byline)
        oxlinReportError(interp, "%s -line: Error reading file\r\n", word);
    else
        oxlinReportError(interp, "%s: Error reading file\r\n", word);
    return OXLIN_ERROR;
}

}  // namespace

int oxlinCommandGets(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6110);
    if (argc > 5) return oxlinWrongArgs(interp, argc, argv);
    FILE* f = stdin;
    bool byhandle = false;
    int32_t handle = 0;
    const char* var = nullptr;
    int32_t length = GETS_DEFAULT_LENGTH;
    if (argc >= 2) {
        bool second = argc >= 3 && strcmp(argv[2], "-") != 0;
        if (isnumericchars(argv[1])) {
            byhandle = true;
            handle = oxlinStreamHandle(argv[1]);
            if (second) var = argv[2];
        } else {
            var = second ? argv[2] : argv[1];
        }
    }
    for (int i = 3; i + 1 < argc; i++) {
        if (strcmp(argv[i], "-length") == 0) {
            length = strtoint32(argv[i + 1]);
            if (length <= 0) length = 1;
            break;
        }
    }
    if (byhandle && handle == 0) {
        oxlinReportError(interp, "%s: Exception. Check file handle\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    if (byhandle) {
        f = oxlinStreamFind(handle);
        if (!f) {
            oxlinReportException(argv[0], nullptr);
            return OXLIN_ERROR;
        }
    }
    // The line grows as it is read, so a length far beyond it costs no room.
    // Not the guard: a line too long to hold is the failed allocation's message.
    std::string text;
    int32_t got;
    try {
        got = fgetlinecon(f, &text, length, 0, 0);
    } catch (...) {
        oxlinReportError(interp, "%s: Exception. Check file handle\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    if (got == -1) {
        if (var) oxlinSetVar(interp, var, "", -1);
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    // The text ends at its first zero byte, as the line's C text did.
    size_t n = strlen(text.c_str());
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n')) n--;
    text.resize(n);
    if (var) {
        oxlinSetVar(interp, var, text.c_str(), -1);
        oxlinSetResult(interp, formatstr("%li", (int32_t)n).c_str(), 0);
    } else {
        oxlinSetResult(interp, text.c_str(), (int)n);
    }
    return OXLIN_OK;
}

int oxlinCommandRead(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6111);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t handle = oxlinStreamHandle(argv[1]);
    if (handle == 0) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    FILE* f = oxlinStreamFind(handle);
    if (!f) {
        oxlinReportException(argv[0], nullptr);
        return OXLIN_ERROR;
    }
    bool byline = false, tabs = false;
    int64_t length = 0;
    for (int i = 2; i < argc; i++) {
        if (strcasecmp(argv[i], "-line") == 0) byline = true;
        else if (strcasecmp(argv[i], "-tab") == 0) tabs = true;
        else if (strcasecmp(argv[i], "-bytes") == 0 && i + 1 < argc) length = strtoint64(argv[++i]);
    }
    if (length == 0) length = byline ? READ_LINE_LENGTH : streamlength(f);
    if (length < 1 || length > READ_MAX_LENGTH) return read_error(interp, argv[0], byline);
    if (byline) {
        // As for gets, the line grows as it is read.
        std::string text;
        try {
            fgetline(f, &text, (int32_t)length, tabs ? 1 : 0, 1);
        } catch (...) {
            return read_error(interp, argv[0], byline);
        }
        oxlinSetResult(interp, text.c_str(), 0);
        return OXLIN_OK;
    }
    // The block comes in pieces, so a length beyond what the file holds
    // costs no room; the stream ends where one read of length bytes would.
    std::string data;
    // Not the guard: a block too large to hold is the command's own read
    // failure, not an exception report.
    try {
        char piece[65536];
        for (int64_t left = length; left > 0;) {
            size_t ask = left < (int64_t)sizeof piece ? (size_t)left : sizeof piece;
            size_t got = fread(piece, 1, ask, f);
            data.append(piece, got);
            left -= (int64_t)got;
            if (got < ask) break;
        }
    } catch (...) {
        return read_error(interp, argv[0], byline);
    }
    oxlinSetResult(interp, data.c_str(), 0);
    return OXLIN_OK;
}
