// Reading the reply of an HTTP request block by block, as the web client
// receives it: the status line and headers are kept as they come, a chunked
// body is joined into plain text, and the reply knows when it is complete.
//
// The reply is text: from each received block only what comes before the
// block's first zero byte is kept (the framing of the later bytes is still
// followed, so the next blocks are read correctly).
#pragma once
#include <cstdint>
#include <string>

struct HttpReply {
    bool plain;              // an HTTP/1.0 request: blocks are kept as they come, unread
    bool head;               // a HEAD request: no body follows the headers
    std::string text;        // the reply kept so far
    std::string header;      // the headers until their blank line is seen
    bool headers_done;
    bool chunked;
    bool length_known;
    int64_t content_length;  // of the body, when known
    int64_t body_received;   // bytes of the body received so far (not chunked)
    // The chunk reader
    int chunk_state;
    int64_t chunk_left;      // data bytes of the current chunk still to come
    std::string chunk_line;  // the size line, at most 40 characters of it
    int32_t trailer_line;    // characters of the current trailer line
    bool done;               // the body has ended
    bool cut;                // a zero byte was met in the current block
};

void http_reply_begin(HttpReply* reply, bool plain, bool head);
// Reads one received block of n bytes.
void http_reply_take(HttpReply* reply, const char* block, int32_t n);
// The reply is complete: its body ended or has reached its content length.
bool http_reply_complete(const HttpReply* reply);
