// Statistics, rounding and the parts of numbers: mean, median, mode, max,
// min, ceil, atof, ftoa, fmod, round, fpart, fraction, integral, precision
// and vfract.
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "commands/lang/numeric.h"
#include "commands/lang/numresult.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "interp/interp.h"
#include "interp/numread.h"

int oxlinCommandMean(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    double sum = 0;
    for (int i = 1; i < argc; i++) sum += oxlinLeadingNumber(oxlinWord(argv, i));
    // The sum of the words' leading numbers divided by their count: "1 2 4" gives
    // 2.333333333333333.
    return oxlinSetNumResult(interp, "%15.15f", sum / (argc - 1));
}

int oxlinCommandMedian(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    std::vector<double> v;
    for (int i = 1; i < argc; i++) v.push_back(oxlinLeadingNumber(oxlinWord(argv, i)));
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    // For an even count this is the lower of the two middle values, not their average: sorted 1 2
    // 3 4 gives index (5/2)-1 = 1, the value 2.
    return oxlinSetNumResult(interp, "%15.15f", v[(n + 1) / 2 - 1]);
}

int oxlinCommandMode(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5505);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // best_count starts at 1, so a word must occur at least twice to count as the mode.
    int best = 0, best_count = 1;
    for (int i = 1; i < argc; i++) {
        int count = 0;
        for (int j = 1; j < argc; j++)
            if (strcmp(oxlinWord(argv, i), oxlinWord(argv, j)) == 0) count++;
        // The strict comparison means that in a tie the first word to reach the top count is kept:
        // "3 5 3" gives 3.
        if (count > best_count) {
            best = i;
            best_count = count;
        }
    }
    if (!best) {
        oxlinReportError(interp, "%s: Series has no mode\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, oxlinWord(argv, best), -1);
    return OXLIN_OK;
}

int oxlinCommandMinMax(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // Only the name "min" selects the smallest value; any other name gives the largest. Values
    // compare as 64-bit integers.
    bool minimum = strcmp(argv[0], "min") == 0;
    int64_t best = oxlinLeadingWide(oxlinWord(argv, 1));
    for (int i = 2; i < argc; i++) {
        int64_t v = oxlinLeadingWide(oxlinWord(argv, i));
        if (minimum ? v < best : v > best) best = v;
    }
    return oxlinSetNumResult(interp, "%I64i", best);
}

int oxlinCommandCeil(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // The ceiling is taken as a double, then converted to a 64-bit integer by truncint64.
    return oxlinSetNumResult(interp, "%I64i", truncint64(ceil(oxlinLeadingNumber(oxlinWord(argv, 1)))));
}

int oxlinCommandAtof(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinSetNumResult(interp, "%.15f", oxlinLeadingNumber(oxlinWord(argv, 1)));
}

int oxlinCommandFtoa(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinSetNumResult(interp, "%.15e", oxlinLeadingNumber(oxlinWord(argv, 1)));
}

int oxlinCommandFmod(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5506);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    double x = oxlinLeadingNumber(oxlinWord(argv, 1)), y = oxlinLeadingNumber(oxlinWord(argv, 2));
    // Negative operands become 0 before the zero test. A negative divisor therefore reports
    // division by zero, and a negative dividend gives 0.
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (y == 0) {
        oxlinReportError(interp, "%s: Division by zero\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    return oxlinSetNumResult(interp, "%f", fmod(x, y));
}

int oxlinCommandRound(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // The decimal count is cut to 16 bits.
    int16_t n = argc > 2 ? (int16_t)oxlinLeadingInteger(oxlinWord(argv, 2)) : 0;
    double x = oxlinLeadingNumber(oxlinWord(argv, 1));
    // Where x scaled by 10^n leaves the double range there is nothing to
    // round at that place: x is printed as it is, with n decimals.
    double v = n > 0 && !std::isfinite(x * std::pow(10.0, n)) ? x : roundto(x, n);
    // A negative count of decimals prints the whole number.
    return oxlinSetNumResult(interp, "%.*f", n < 0 ? 0 : (int)n, v);
}

int oxlinCommandFPart(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // The digit count is kept within 1..10 and defaults to 10.
    int n = argc > 2 ? oxlinLeadingInteger(oxlinWord(argv, 2)) : 10;
    if (n < 1) n = 1;
    if (n > 10) n = 10;
    double x = oxlinLeadingNumber(oxlinWord(argv, 1));
    char buf[OXLIN_NUM_TEXT];
    // The fraction is printed with n decimals, then the leading '-', '0' and '.' characters are
    // skipped. 3.25 with n=2 gives "0.25" and then "25"; trailing zeros stay, and 5 with n=2 gives
    // "00".
    formatbuf(buf, sizeof buf, "%-.*f", n, x - intpart(x));
    const char* p = buf;
    while (*p == '-') p++;
    while (*p == '0') p++;
    while (*p == '.') p++;
    oxlinSetResult(interp, p, -1);
    return OXLIN_OK;
}

int oxlinCommandFraction(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    double x = oxlinLeadingNumber(oxlinWord(argv, 1));
    // "fraction" gives x minus its integer part with 15 decimals; any other name gives the integer
    // part with no decimals.
    if (!strcasecmp(argv[0], "fraction")) return oxlinSetNumResult(interp, "%.15f", x - intpart(x));
    return oxlinSetNumResult(interp, "%.0f", intpart(x));
}

int oxlinCommandPrecision(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* t = oxlinWord(argv, 1);
    // Scans right to left: trailing blanks are skipped, the rightmost nonzero digit is remembered,
    // and the count is its distance from the '.'. "3.1400" gives 3 - 1 = 2.
    int32_t i = (int32_t)strlen(t) - 1;
    while (i > 0 && (t[i] == ' ' || t[i] == '\t')) i--;
    int32_t last = -1;
    // A '.' with no nonzero digit after it gives 0, as in "3.000". Index 0 is never examined, so a
    // word starting with '.' also gives 0.
    for (; i > 0; i--) {
        if (t[i] == '.') return oxlinSetNumResult(interp, "%li", last < 0 ? (int32_t)0 : last - i);
        if (last < 0 && t[i] >= '1' && t[i] <= '9') last = i;
    }
    return oxlinSetNumResult(interp, "%li", (int32_t)0);
}

int oxlinCommandVfract(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    bool as_float = false;
    int n = 6;
    // "-float" may be given anywhere after the number; every other word is read as the digit
    // count, kept within 1..15 (default 6).
    for (int i = 2; i < argc; i++) {
        if (!strcmp(oxlinWord(argv, i), "-float")) {
            as_float = true;
        } else {
            n = oxlinLeadingInteger(oxlinWord(argv, i));
            n = n < 1 ? 1 : n > 15 ? 15 : n;
        }
    }
    std::string given(oxlinWord(argv, 1));
    if (given.size() > 255) given.resize(255);
    std::string text = given;
    // All leading '-' characters, then all leading '+' characters, are removed, and the absolute
    // value is taken later, so the sign never matters.
    text.erase(0, text.find_first_not_of('-') == std::string::npos ? text.size() : text.find_first_not_of('-'));
    text.erase(0, text.find_first_not_of('+') == std::string::npos ? text.size() : text.find_first_not_of('+'));
    while (!text.empty() && text.back() == '0') text.pop_back();
    double x = fabs(oxlinLeadingNumber(text.c_str()));
    double f = roundto(x - intpart(x), (int16_t)n);
    // A fraction that is zero, or that rounds up to 1, gives an empty result.
    if (f == 0 || f >= 1) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    // The first k/d with d up to 10000 that exactly equals the rounded fraction wins. 2.75 gives
    // 0.75, which is first met at 3/4, shown as "3.0/4.0" with -float.
    for (int32_t d = 2; d <= 10000; d++)
        for (int32_t k = 1; k < d; k++)
            if ((double)k / d == f)
                return oxlinSetNumResult(interp, as_float ? "%li.0/%li.0" : "%li/%li", k, d);
    // If no k/d matches, the word given (cut to 255 characters) is returned unchanged.
    oxlinSetResult(interp, given.c_str(), -1);
    return OXLIN_OK;
}
