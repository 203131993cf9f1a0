/*
 * Decodes terminal bytes into console key codes. keyseq_decode looks at the first byte and hands
 * Esc sequences to control_sequence or single_shift, which map final bytes through letter_key and
 * tilde_key onto push_block and push_function. When the bytes after Esc form no complete sequence,
 * Esc and the next byte are read as an Alt key. Bytes from 0x80 up go to utf8_char. Each decoder
 * answers the bytes it used, where 0 means wait for more unless final is set.
 */
#include "platform/keyseq.h"

#include "platform/cp437.h"

namespace {

// Scan codes of the cursor block as plain, ctrl and alt keys. The plain and
// ctrl forms come after 224, the alt forms after 0.
struct BlockKey {
    int plain, ctrl, alt;
};
const BlockKey k_up{72, 141, 152}, k_down{80, 145, 160}, k_left{75, 115, 155}, k_right{77, 116, 157},
    k_home{71, 119, 151}, k_end{79, 117, 159}, k_pgup{73, 132, 153}, k_pgdn{81, 118, 161},
    k_ins{82, 146, 162}, k_del{83, 147, 163};

// Modifier number of a sequence: 1 none, then 1 + shift 1, alt 2, ctrl 4.
void push_block(std::deque<int>& keys, const BlockKey& k, int mod) {
    // The modifier parameter less one gives the bits. Ctrl wins over Alt, and Shift alone gives
    // the plain form: mod 5 gives bits 4 (ctrl), mod 3 gives bits 2 (alt), mod 7 gives bits 6
    // (ctrl).
    int bits = mod > 1 ? mod - 1 : 0;
    if (bits & 4) {
        keys.push_back(224);
        keys.push_back(k.ctrl);
    } else if (bits & 2) {
        keys.push_back(0);
        keys.push_back(k.alt);
    } else {
        keys.push_back(224);
        keys.push_back(k.plain);
    }
}

// Function key 1 to 12.
void push_function(std::deque<int>& keys, int f, int mod) {
    int bits = mod > 1 ? mod - 1 : 0;
    int shift = bits & 1 ? 1 : 0, alt = bits & 2 ? 1 : 0, ctrl = bits & 4 ? 1 : 0;
    // F1 to F10 follow 0 and F11, F12 follow 224, offset from the base of their modifier: Shift+F3
    // (mod 2) gives 84 + 2 = 86, and Ctrl+F12 gives 137 + 1 = 138.
    if (f <= 10) {
        int base = ctrl ? 94 : alt ? 104 : shift ? 84 : 59;
        keys.push_back(0);
        keys.push_back(base + f - 1);
    } else {
        int base = ctrl ? 137 : alt ? 139 : shift ? 135 : 133;
        keys.push_back(224);
        keys.push_back(base + f - 11);
    }
}

// Answers whether the final byte named a key. On false nothing is pushed, yet the callers still
// count the sequence as used, so it is dropped.
bool letter_key(std::deque<int>& keys, uint8_t final_byte, int mod) {
    switch (final_byte) {
        case 'A': push_block(keys, k_up, mod); return true;
        case 'B': push_block(keys, k_down, mod); return true;
        case 'C': push_block(keys, k_right, mod); return true;
        case 'D': push_block(keys, k_left, mod); return true;
        case 'H': push_block(keys, k_home, mod); return true;
        case 'F': push_block(keys, k_end, mod); return true;
        case 'P': push_function(keys, 1, mod); return true;
        case 'Q': push_function(keys, 2, mod); return true;
        case 'R': push_function(keys, 3, mod); return true;
        case 'S': push_function(keys, 4, mod); return true;
        // Back-tab gives 0 and 15 whatever the modifier.
        case 'Z':
            keys.push_back(0);
            keys.push_back(15);
            return true;
    }
    return false;
}

void tilde_key(std::deque<int>& keys, int code, int mod) {
    switch (code) {
        case 1: case 7: push_block(keys, k_home, mod); return;
        case 2: push_block(keys, k_ins, mod); return;
        case 3: push_block(keys, k_del, mod); return;
        case 4: case 8: push_block(keys, k_end, mod); return;
        case 5: push_block(keys, k_pgup, mod); return;
        case 6: push_block(keys, k_pgdn, mod); return;
    }
    // The tilde codes skip 16 and 22: code 17 gives F6 (17 - 11) and code 23 gives F11. Any other
    // code pushes nothing.
    if (code >= 11 && code <= 15) push_function(keys, code - 10, mod);
    else if (code >= 17 && code <= 21) push_function(keys, code - 11, mod);
    else if (code == 23 || code == 24) push_function(keys, code - 12, mod);
}

// ESC [ params final. Answers the bytes used, 0 when incomplete, -1 when malformed.
long control_sequence(const uint8_t* p, size_t n, std::deque<int>& keys) {
    // Index 2 is past ESC and '['.
    size_t i = 2;
    if (i < n && p[i] == '[') {  // the Linux console's F1 to F5: ESC [ [ A..E
        if (i + 1 >= n) return 0;
        if (p[i + 1] >= 'A' && p[i + 1] <= 'E') push_function(keys, p[i + 1] - 'A' + 1, 1);
        return (long)(i + 2);
    }
    int params[4] = {0, 0, 0, 0};
    int count = 0;
    // Parameter bytes: digits build the current parameter and ';' moves to the next. Other
    // parameter bytes are passed over. Only four parameters are kept, and a value stops growing
    // once it reaches 10000. For example "1;5" gives params {1, 5} with count 1.
    while (i < n && p[i] >= 0x30 && p[i] <= 0x3F) {
        if (p[i] >= '0' && p[i] <= '9') {
            if (count < 4 && params[count] < 10000) params[count] = params[count] * 10 + (p[i] - '0');
        } else if (p[i] == ';') {
            count++;
        }
        i++;
    }
    while (i < n && p[i] >= 0x20 && p[i] <= 0x2F) i++;
    // The bytes ran out before a final byte, so the sequence may still be arriving.
    if (i >= n) return 0;
    if (p[i] < 0x40 || p[i] > 0x7E) return -1;
    uint8_t final_byte = p[i];
    // The modifier is the second parameter, or 1 when there is none. ESC [ 1 ; 5 C is Ctrl+Right,
    // which gives 224 then 116.
    int mod = count >= 1 ? params[1] : 1;
    if (final_byte == '~')
        tilde_key(keys, params[0], mod);
    else
        letter_key(keys, final_byte, mod);
    // The whole sequence is consumed, even when it named no key.
    return (long)(i + 1);
}

// ESC O final, with an optional modifier digit before the final.
long single_shift(const uint8_t* p, size_t n, std::deque<int>& keys) {
    size_t i = 2;
    int mod = 1;
    // A single modifier digit, as in ESC O 5 A for Ctrl+Up.
    if (i < n && p[i] >= '1' && p[i] <= '9') mod = p[i++] - '0';
    if (i >= n) return 0;
    letter_key(keys, p[i], mod);
    return (long)(i + 1);
}

size_t utf8_char(const uint8_t* p, size_t n, bool final, std::deque<int>& keys) {
    uint8_t b = p[0];
    // Lead bytes 0xC2 to 0xDF start two bytes, 0xE0 to 0xEF start three, and 0xF0 to 0xF4 start
    // four.
    size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    // Continuation bytes, the lead bytes 0xC0 and 0xC1, and bytes above 0xF4 each give '?' and use
    // one byte.
    if (b < 0xC2 || b > 0xF4) {
        keys.push_back('?');
        return 1;
    }
    // A short tail that breaks off at a non-continuation byte gives '?' and stops there, so that
    // byte is decoded next. Otherwise the decoder waits for the rest unless final is set.
    if (n < len) {
        for (size_t i = 1; i < n; i++)
            if ((p[i] & 0xC0) != 0x80) {
                keys.push_back('?');
                return i;
            }
        if (!final) return 0;
        keys.push_back('?');
        return n;
    }
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    uint32_t code = b & (0xFF >> (len + 1));
    for (size_t i = 1; i < len; i++) {
        if ((p[i] & 0xC0) != 0x80) {
            keys.push_back('?');
            return i;
        }
        code = (code << 6) | (p[i] & 0x3F);
    }
    int byte = cp437_from_unicode(code);
    keys.push_back(byte < 0 ? '?' : byte);
    return len;
}

// The scan code of Alt with a key of the US layout (the shifted symbols as
// their unshifted keys); 0 for a key that has none.
int alt_scan(uint8_t b) {
    static const uint8_t k_letter_scans[] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    static const struct {
        char plain, shifted;
        uint8_t scan;
    } k_keys[] = {{'1', '!', 120}, {'2', '@', 121}, {'3', '#', 122}, {'4', '$', 123}, {'5', '%', 124},
                  {'6', '^', 125}, {'7', '&', 126}, {'8', '*', 127}, {'9', '(', 128}, {'0', ')', 129},
                  {'-', '_', 130}, {'=', '+', 131}, {'[', '{', 26},  {']', '}', 27},  {';', ':', 39},
                  {'\'', '"', 40}, {'`', '~', 41},  {'\\', '|', 43}, {',', '<', 51},  {'.', '>', 52},
                  {'/', '?', 53},  {' ', ' ', 57}};
    // Upper-case letters are folded, so Alt with a shifted letter gives the same scan code.
    if (b >= 'A' && b <= 'Z') b = (uint8_t)(b - 'A' + 'a');
    if (b >= 'a' && b <= 'z') return k_letter_scans[b - 'a'];
    for (const auto& k : k_keys)
        if (b == (uint8_t)k.plain || b == (uint8_t)k.shifted) return k.scan;
    if (b == 13 || b == 10) return 28;  // Enter
    if (b == 127 || b == 8) return 14;  // Backspace
    if (b == 9) return 165;             // Tab
    return 0;
}

// ESC and the key the terminal sent with Alt held. Answers the bytes used,
// 0 when the key's character is not complete yet.
size_t alt_key(const uint8_t* p, size_t n, bool final, std::deque<int>& keys) {
    // A non-ASCII character after Esc is decoded into a deque that is thrown away, and used + 1
    // counts the Esc.
    if (p[1] >= 0x80) {
        // A character of no Alt key: it and its Esc are dropped.
        std::deque<int> dropped;
        size_t used = utf8_char(p + 1, n - 1, final, dropped);
        return used ? used + 1 : 0;
    }
    int scan = alt_scan(p[1]);
    if (scan) {
        keys.push_back(0);
        keys.push_back(scan);
    }
    // Two bytes are used even when no scan code exists, so Esc with such a key vanishes.
    return 2;
}

}  // namespace

size_t keyseq_decode(const uint8_t* p, size_t n, bool final, std::deque<int>& keys) {
    if (n == 0) return 0;
    uint8_t b = p[0];
    if (b == 27) {
        // An Esc with nothing after it is the Esc key only once final settles it.
        if (n == 1) {
            if (!final) return 0;
            keys.push_back(27);
            return 1;
        }
        // The first Esc of two is a key, and the second starts anew.
        if (p[1] == 27) {
            keys.push_back(27);  // a lone Esc; the next one is read on its own
            return 1;
        }
        long used = -1;
        if (p[1] == '[') used = control_sequence(p, n, keys);
        else if (p[1] == 'O') used = single_shift(p, n, keys);
        if (used > 0) return (size_t)used;
        if (used == 0 && !final) return 0;
        // No key's sequence: Esc and the key after it are that key with Alt.
        return alt_key(p, n, final, keys);
    }
    // DEL comes out as Backspace.
    if (b == 127) {
        keys.push_back(8);
        return 1;
    }
    if (b >= 0x80) return utf8_char(p, n, final, keys);
    // Any other ASCII byte, control bytes included, is its own key.
    keys.push_back(b);
    return 1;
}

size_t keyseq_cursor_report(const uint8_t* p, size_t n, int* row, int* column) {
    // The shortest answer, ESC [ 1 ; 1 R, is six bytes.
    if (n < 6 || p[0] != 27 || p[1] != '[') return 0;
    int values[2] = {0, 0};
    size_t i = 2;
    for (int part = 0; part < 2; part++) {
        size_t start = i;
        while (i < n && p[i] >= '0' && p[i] <= '9' && i - start < 6) values[part] = values[part] * 10 + (p[i++] - '0');
        if (i == start || i >= n) return 0;
        if (p[i++] != (part == 0 ? ';' : 'R')) return 0;
    }
    *row = values[0];
    *column = values[1];
    // The full length: ESC [ 1 2 ; 4 0 R gives 10, with row 12 and column 40.
    return i;
}

std::string keyseq_text_to_code_page(const char* text, size_t n) {
    std::string out;
    const uint8_t* p = (const uint8_t*)text;
    std::deque<int> keys;
    for (size_t i = 0; i < n;) {
        // ASCII is copied as it is, Esc included, so escape sequences are never decoded here.
        if (p[i] < 0x80) {
            out += (char)p[i++];
            continue;
        }
        // With final set, a byte of 0x80 or more always uses at least one byte, so the loop
        // advances.
        i += keyseq_decode(p + i, n - i, true, keys);
        for (int k : keys) out += (char)k;
        keys.clear();
    }
    return out;
}
