// Turning the bytes a terminal sends into the key codes of the console
// run-time: plain bytes as they are (Enter 13, Backspace 8), a lone Esc as
// 27, arrow, function and editing keys as a 0 or 224 prefix followed by the
// scan code, a key with Alt (Esc and the key) as 0 and the key's scan code,
// UTF-8 characters as their code-page-437 byte ('?' when the code page has
// none). An Esc that starts a sequence is never read as Esc; sequences of no
// known key are dropped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

// Decodes the front of the bytes into keys. Answers the number of bytes used;
// 0 when the front is the start of a sequence that may still go on, unless
// final is set (no more bytes are coming soon), which settles it.
size_t keyseq_decode(const uint8_t* p, size_t n, bool final, std::deque<int>& keys);

// The terminal's answer to a request for its cursor's place (ESC [ row ;
// column R) at the front of the bytes: answers its length, with the row and
// column (from 1); 0 when the front is no complete answer.
size_t keyseq_cursor_report(const uint8_t* p, size_t n, int* row, int* column);

// A typed text a terminal sent in UTF-8, as the program's code-page-437
// bytes: ASCII as it is, every other character as its byte ('?' for none).
std::string keyseq_text_to_code_page(const char* text, size_t n);
