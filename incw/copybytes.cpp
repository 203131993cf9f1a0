// The long road of oxlinCopyBytes: 256 bytes a step in 32-byte moves where
// the processor has them, else 64 bytes a step in 16-byte ones.
#include "incw/copybytes.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Defined only for x86-64 under GCC-style compilers; elsewhere the #if tests below see an
// undefined name, which counts as 0.
#define OXLIN_WIDE_COPY 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if OXLIN_WIDE_COPY
// The detection runs first: a copy may come before the run-time's own
// constructors have run.
const bool wide_moves = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

// The target attribute lets this one function use AVX2 moves though the file is not built for
// them; it is called only when wide_moves holds. All eight loads of a step come before its stores.
// For n = 1100: four steps reach 1024, two 32-byte moves reach 1088, and memcpy takes the last 12
// bytes.
__attribute__((target("avx2"))) void copy_wide(char* dst, const char* src, size_t n) {
    size_t i = 0;
    for (; i + 256 <= n; i += 256) {
        const __m256i* from = (const __m256i*)(src + i);
        __m256i* to = (__m256i*)(dst + i);
        __m256i a = _mm256_loadu_si256(from), b = _mm256_loadu_si256(from + 1);
        __m256i c = _mm256_loadu_si256(from + 2), d = _mm256_loadu_si256(from + 3);
        __m256i e = _mm256_loadu_si256(from + 4), f = _mm256_loadu_si256(from + 5);
        __m256i g = _mm256_loadu_si256(from + 6), h = _mm256_loadu_si256(from + 7);
        _mm256_storeu_si256(to, a);
        _mm256_storeu_si256(to + 1, b);
        _mm256_storeu_si256(to + 2, c);
        _mm256_storeu_si256(to + 3, d);
        _mm256_storeu_si256(to + 4, e);
        _mm256_storeu_si256(to + 5, f);
        _mm256_storeu_si256(to + 6, g);
        _mm256_storeu_si256(to + 7, h);
    }
    for (; i + 32 <= n; i += 32)
        _mm256_storeu_si256((__m256i*)(dst + i), _mm256_loadu_si256((const __m256i*)(src + i)));
    if (i < n) memcpy(dst + i, src + i, n - i);
}
#endif

}  // namespace

void oxlinCopyLong(char* dst, const char* src, size_t n) {
#if OXLIN_WIDE_COPY
    if (wide_moves) {
        copy_wide(dst, src, n);
        return;
    }
#endif
#if defined(__SSE2__)
    // Without AVX2 moves: 64-byte steps of four unaligned 16-byte moves, so n = 1030 takes sixteen
    // steps and leaves 6 bytes for memcpy.
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        __m128i a = _mm_loadu_si128((const __m128i*)(src + i));
        __m128i b = _mm_loadu_si128((const __m128i*)(src + i + 16));
        __m128i c = _mm_loadu_si128((const __m128i*)(src + i + 32));
        __m128i d = _mm_loadu_si128((const __m128i*)(src + i + 48));
        _mm_storeu_si128((__m128i*)(dst + i), a);
        _mm_storeu_si128((__m128i*)(dst + i + 16), b);
        _mm_storeu_si128((__m128i*)(dst + i + 32), c);
        _mm_storeu_si128((__m128i*)(dst + i + 48), d);
    }
    if (i < n) memcpy(dst + i, src + i, n - i);
#else
    // The build knows no vector moves, so the whole copy is memcpy's.
    memcpy(dst, src, n);
#endif
}
