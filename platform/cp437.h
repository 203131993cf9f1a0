// Code page 437, the console's character set, and its Unicode counterparts.
#pragma once
#include <cstdint>
#include <string>

// The byte that shows the character, or -1 when the code page has none.
int cp437_from_unicode(uint32_t code);
// Appends the UTF-8 form of the byte's character.
void cp437_append_utf8(std::string& out, uint8_t byte);
