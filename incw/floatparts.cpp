// Small floating-point helpers: parts, sign, rounding, and a product of two
// large numbers kept as integer part and fraction digits.
#include <cmath>

#include "incw/format.h"
#include "incw/numbers.h"

double square(double x) { return x * x; }
double absval(double x) { return std::fabs(x); }
double fracpart(double x) { return x - std::trunc(x); }

double intpart(double x) {
    double i;
    std::modf(x, &i);
    return i;
}

int signof(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// Values the processor's conversion cannot represent come out as the
// "integer indefinite" value, as the hardware conversion gives them.
int64_t truncint64(double x) {
    if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) return INT64_MIN;
    return (int64_t)x;
}

double roundto(double x, int16_t decimals) {
    if (x == 0) return 0;
    double factor = decimals > 0 ? std::pow(10.0, decimals) : 1;
    double i;
    double f = std::modf(x * factor, &i);
    if (x >= 0) return (f >= 0.5 ? i + 1 : i) / factor;
    return (f <= -0.5 ? i - 1 : i) / factor;
}

int32_t sigdigits(double x) {
    char text[400];
    formatbuf(text, sizeof text, "%.15f", x);
    const char* p = text;
    while (*p == '0' || *p == '.') p++;
    int32_t n = 0;
    while (p[n]) n++;
    return n;
}

// Sums wrap around as the 64-bit processor's additions do; a wrap shows as
// a negative integer part, which clears the result.
static int64_t addwrap(int64_t a, int64_t b) { return (int64_t)((uint64_t)a + (uint64_t)b); }

void mullarge(double a, double b, LargeProduct* result) {
    if (!result) return;
    double ia, ib;
    double fa = std::modf(a, &ia);
    double fb = std::modf(b, &ib);
    result->integer = 0;
    result->fraction = 0;
    result->zeros = 0;
    result->overflow = 0;
    double part;
    result->integer = truncint64(ia * ib);
    double c1 = std::modf(ia * fb, &part);
    result->integer = addwrap(result->integer, truncint64(part));
    double c2 = std::modf(ib * fa + c1, &part);
    result->integer = addwrap(result->integer, truncint64(part));
    double c3 = std::modf(fa * fb + c2, &part);
    result->integer = addwrap(result->integer, truncint64(part));
    if (result->integer < 0) {
        result->integer = 0;
        result->fraction = 0;
        result->overflow = 1;
        return;
    }
    int32_t digits = sigdigits(c3);
    result->fraction = truncint64(intpart(c3 * std::pow(10.0, digits)));
    // The digits counted start after the fraction's leading zeros.
    if (result->fraction > 0 && digits < 15) result->zeros = 15 - digits;
}
