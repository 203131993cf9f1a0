// Number tests, radix conversions, hex byte coding, thousands grouping,
// dotted-quad addresses, packed digits, bit reversal, Fibonacci numbers and a
// few floating-point helpers.
//
// Blanks are spaces and tabs. No routine here allocates unless its comment
// says it returns a new heap string (free it with strfree). Routines that
// answer a static buffer overwrite it on the next call.
#pragma once
#include <cstdint>

// Number tests: each answers 1 or 0.
int isnumber(const char* text);         // [blanks][sign]digits with at most one point
int16_t isinteger(const char* text);    // [blanks][sign]digits
int isfloat(const char* text);          // [sign]digits with exactly one point
int isnumericchars(const char* text);   // digits, "+", "-", at most one point; "" too
int numberkind(const char* text);       // 0 no number, 1 integer (or radix literal), 2 float
int ishexdigit(char c);
int ishexstring(const char* text);      // "" too; NULL refused

// Hexadecimal bytes
int hexdigitvalue(char c);  // 0-15, -1 for no hex digit
uint8_t hexpairtobyte(char high, char low);
const char* bytetohex(uint8_t byte);  // static buffer
char* hextobytes(const char* text, char* buffer, int32_t size);
char* bytestohex(const uint8_t* bytes, int32_t count, char* buffer, int32_t limit);
int parsehexbyte(const char* text, int* used);

// Radix conversions
int32_t hextoint32(const char* text);
int64_t hextoint64(const char* text);
int64_t bintoint64(const char* text);
char* int64tobin(int64_t value, char* buffer, int n);  // buffer holds n + 1 bytes
int64_t octtoint64(const char* text);
char* int64tooct(int64_t value, int16_t prefix);  // new heap string, ends with "\n"
int64_t basetoint64(const char* text, int base);
char* int64tobase(uint64_t value, int base, int minwidth);  // new heap string
int octalescape(const char* text, int* used);

// Thousands grouping; buffer holds 256 bytes. NULL when the integer part
// would need more than 100 characters.
char* commaformat(const char* text, char* buffer, int decimals, char separator, int group,
                  int16_t plus);
char* commaformatstatic(const char* text, int decimals, char separator, int group, int16_t plus);
char* commaformatint(int32_t value, int decimals, char separator, int group, int16_t plus);

// Dotted-quad addresses; buffer holds 16 bytes.
char* longtoip(char* buffer, uint32_t value);
char* longtoipstatic(uint32_t value);
int32_t countdots(const char* text);
int32_t octaloctet(const char* text);
uint32_t iptolong(const char* text);

// Packed digits: two characters of "0123456789+,-. " per byte.
char* packdigits(const char* text, int32_t n);           // new heap buffer
char* unpackdigits(const char* packed, int32_t n);       // new heap string

// Bits and Fibonacci numbers
uint8_t reversebits8(uint8_t v);
uint16_t reversebits16(uint16_t v);
uint32_t reversebits32(uint32_t v);
uint64_t reversebits64(uint64_t v);
uint64_t fibiter(int32_t n);
uint64_t fibrec(int32_t n);
uint64_t fibtable(uint32_t n);

// Floating-point helpers
double square(double x);
double absval(double x);
double fracpart(double x);
double intpart(double x);
int signof(double x);
int64_t truncint64(double x);  // out of range and NaN give INT64_MIN
double roundto(double x, int16_t decimals);
int32_t sigdigits(double x);

// A product kept as integer part and fraction digits. The fraction digits
// stand zeros places after the point (0.05 is zeros 1, fraction 5...); an
// integer part past the 64-bit range sets overflow and clears the rest.
struct LargeProduct {
    int64_t integer;
    int64_t fraction;
    int32_t zeros = 0;
    int16_t overflow = 0;
};
void mullarge(double a, double b, LargeProduct* result);

// The run-time's decimal conversions (atoi, _atoi64): white space, sign,
// digits; values past the range stop at its bounds.
int32_t strtoint32(const char* text);
int64_t strtoint64(const char* text);
