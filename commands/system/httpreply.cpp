#include "commands/system/httpreply.h"

#include <cstring>

#include "incw/numbers.h"
#include "incw/strings.h"

namespace {

enum ChunkState { CHUNK_SIZE, CHUNK_DATA, CHUNK_DATA_END, CHUNK_TRAILER, CHUNK_END };

constexpr size_t CHUNK_LINE_MAX = 40;

// Keeps bytes of the current block, up to its first zero byte.
void keep(HttpReply* r, const char* data, size_t n) {
    if (r->cut || n == 0) return;
    const char* zero = (const char*)memchr(data, 0, n);
    if (zero) {
        n = (size_t)(zero - data);
        r->cut = true;
    }
    r->text.append(data, n);
}

// The size of the chunk that the size line announces: the hex number before
// the first ";", CR or LF.
int64_t chunk_size(const std::string& line) {
    size_t end = line.find_first_of(";\r\n");
    std::string digits = line.substr(0, end);
    return hextoint32(digits.c_str());
}

void take_chunked(HttpReply* r, const char* p, size_t n) {
    size_t i = 0;
    while (i < n && r->chunk_state != CHUNK_END) {
        char c = p[i];
        switch (r->chunk_state) {
            case CHUNK_SIZE:
                i++;
                if (c == '\n') {
                    r->chunk_left = chunk_size(r->chunk_line);
                    r->chunk_line.clear();
                    r->chunk_state = r->chunk_left > 0 ? CHUNK_DATA : CHUNK_TRAILER;
                    r->trailer_line = 0;
                } else if (r->chunk_line.size() < CHUNK_LINE_MAX) {
                    r->chunk_line += c;
                }
                break;
            case CHUNK_DATA: {
                size_t take = n - i;
                if ((int64_t)take > r->chunk_left) take = (size_t)r->chunk_left;
                keep(r, p + i, take);
                i += take;
                r->chunk_left -= (int64_t)take;
                if (r->chunk_left == 0) r->chunk_state = CHUNK_DATA_END;
                break;
            }
            case CHUNK_DATA_END:
                // The line end after the data.
                i++;
                if (c == '\n') r->chunk_state = CHUNK_SIZE;
                break;
            case CHUNK_TRAILER:
                // Header lines after the last chunk, up to a blank line.
                i++;
                if (c == '\n') {
                    if (r->trailer_line == 0) r->chunk_state = CHUNK_END;
                    r->trailer_line = 0;
                } else if (c != '\r') {
                    r->trailer_line++;
                }
                break;
        }
    }
    if (r->chunk_state == CHUNK_END) r->done = true;
}

void take_body(HttpReply* r, const char* p, size_t n) {
    if (r->chunked) {
        take_chunked(r, p, n);
        return;
    }
    keep(r, p, n);
    r->body_received += (int64_t)n;
}

void read_headers(HttpReply* r) {
    const char* h = r->header.c_str();
    r->chunked = findstri(h, "Transfer-Encoding: chunked") > 0;
    int32_t at = findstri(h, "Content-Length:");
    if (at > 0) {
        int64_t length = strtoint64(h + at - 1 + strlen("Content-Length:"));
        r->content_length = length < 0 ? 0 : length;
        r->length_known = true;
        if (r->content_length == 0) r->done = true;
    }
    // The reply to a HEAD request has no body, whatever its headers announce.
    if (r->head) r->done = true;
    std::string().swap(r->header);
}

}  // namespace

void http_reply_begin(HttpReply* r, bool plain, bool head) {
    r->plain = plain;
    r->head = head;
    r->text.clear();
    r->header.clear();
    r->headers_done = false;
    r->chunked = false;
    r->length_known = false;
    r->content_length = 0;
    r->body_received = 0;
    r->chunk_state = CHUNK_SIZE;
    r->chunk_left = 0;
    r->chunk_line.clear();
    r->trailer_line = 0;
    r->done = false;
    r->cut = false;
}

void http_reply_take(HttpReply* r, const char* block, int32_t n) {
    if (!block || n <= 0) return;
    r->cut = false;
    size_t size = (size_t)n;
    if (r->plain) {
        keep(r, block, size);
        return;
    }
    if (r->headers_done) {
        take_body(r, block, size);
        return;
    }
    // The blank line that ends the headers may begin in an earlier block.
    size_t carried = r->header.size() < 3 ? r->header.size() : 3;
    std::string scan = r->header.substr(r->header.size() - carried);
    scan.append(block, size);
    size_t end = scan.find("\r\n\r\n");
    if (end == std::string::npos) {
        r->header.append(block, size);
        keep(r, block, size);
        return;
    }
    size_t in_block = end + 4 - carried;
    r->header.append(block, in_block);
    keep(r, block, in_block);
    r->headers_done = true;
    read_headers(r);
    // What follows the headers in the block is body, unless a chunked body
    // cannot follow (a HEAD reply).
    if (!(r->chunked && r->done)) take_body(r, block + in_block, size - in_block);
}

bool http_reply_complete(const HttpReply* r) {
    if (r->done) return true;
    return !r->chunked && r->length_known && r->content_length > 0 &&
           r->body_received >= r->content_length;
}
