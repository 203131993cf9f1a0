// Formatting in the program's own printf dialect.
//
// Formats are written as the program always wrote them: "%li", "%lu", "%lx"
// take 32-bit values (int32_t, uint32_t), "%I64i", "%I64u", "%I64x" take
// 64-bit values (int64_t, uint64_t). Everything that formats goes through here.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>

// Rewrites a format of the program's dialect into the C library's.
std::string format_translate(const char* fmt);

// Like vsnprintf: writes at most size - 1 characters and a NUL; answers the
// length the whole text would have.
int vformatbuf(char* buf, size_t size, const char* fmt, va_list ap);
int formatbuf(char* buf, size_t size, const char* fmt, ...);

std::string vformatstr(const char* fmt, va_list ap);
std::string formatstr(const char* fmt, ...);
