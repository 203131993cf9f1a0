// Random texts of the seventeen kinds, from either generator.
#include "incw/random.h"

namespace {

// Only the first 16 entries are ever picked, so the trailing x is never drawn.
const char kHexUpper[] = "0123456789ABCDEFX";
const char kHexLower[] = "0123456789abcdefx";
// ".", "-", ":" and "#" appear three times, so each is three times as likely as a letter.
const char kMixed[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:#.-:#.-:#";
// No l, B, O or Q: nothing that reads like another character.
const char kUnambiguous[] = "abcdefghijkmnopqrstuvwxyzACDEFGHIJKLMNPRSTUVWXYZ0123456789";
const char kBase36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The sizes include the NUL, which ties the counts passed to pick, 74, 58 and 36, to the
// alphabets.
static_assert(sizeof kMixed == 75 && sizeof kUnambiguous == 59 && sizeof kBase36 == 37);

// Both generators take inclusive bounds: a non-zero twister flag uses mtrange, zero uses
// randrange.
int32_t draw(int twister, int32_t lo, int32_t hi) {
    return twister ? mtrange(lo, hi) : randrange(lo, hi);
}

char pick(int twister, const char* alphabet, int32_t count) {
    return alphabet[draw(twister, 0, count - 1)];
}

// Two draws per character: the first chooses the case, and adding 32 turns an upper-case letter
// into its lower-case form.
char letter_either_case(int twister) {
    int32_t lower = draw(twister, 0, 1);
    char c = (char)draw(twister, 'A', 'Z');
    return lower ? (char)(c + 32) : c;
}

char one_char(int32_t kind, int twister) {
    switch (kind) {
    case 0: return letter_either_case(twister);
    case 1: return (char)draw(twister, 'a', 'z');
    case 2: return (char)draw(twister, 'A', 'Z');
    case 3: return (char)draw(twister, '0', '9');
    case 5: return (char)draw(twister, 0, 255);
    case 6: return pick(twister, kHexUpper, 16);
    case 7: return (char)draw(twister, '0', '1');
    // The upper bound is itself drawn as '0' or '1', so each character takes two draws. Case 9
    // gives bounds '1' and '0' or '1', which are swapped when reversed.
    case 8: return (char)draw(twister, '0', draw(twister, '0', '1'));
    case 9: return (char)draw(twister, '1', draw(twister, '0', '1'));
    case 10: return pick(twister, kHexLower, 16);
    case 11:
        // The twister redraws until it gets something other than the backquote within 33 to 126,
        // while the run-time generator draws 33 to 127 in one go.
        if (twister) {
            int32_t c;
            do c = mtrange(33, 126);
            while (c == '`');
            return (char)c;
        }
        return (char)randrange(33, 127);
    case 12: {
        char c = pick(twister, kHexUpper, 16);
        // The case draw happens for digits too, so every character of this kind takes two draws,
        // and only the letters A to F are lowered.
        if (!draw(twister, 0, 1) && c >= 'A') c = (char)(c + 32);
        return c;
    }
    case 13: return (char)draw(twister, '0', '7');
    case 14: return pick(twister, kMixed, 74);
    case 15: return pick(twister, kUnambiguous, 58);
    case 16: return pick(twister, kBase36, 36);
    // Kind 4 and any unknown kind: a draw of 0 to 2 picks a digit, an upper-case letter or a
    // lower-case letter.
    default:
        switch (draw(twister, 0, 2)) {
        case 2: return (char)draw(twister, '0', '9');
        case 0: return (char)draw(twister, 'A', 'Z');
        default: return (char)draw(twister, 'a', 'z');
        }
    }
}

}  // namespace

// An n of zero or less writes only the NUL, giving an empty text.
char* randomstring(char* dest, int32_t n, int32_t kind, int generator) {
    if (!dest) return nullptr;
    int32_t i = 0;
    for (; i < n; i++) dest[i] = one_char(kind, generator);
    dest[i] = 0;
    return dest;
}
