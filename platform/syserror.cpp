/*
 * Translates errno values to the Windows error numbers scripts see, and back, through one table.
 * Two marker bits cover values with no counterpart on the other side. An errno value with no
 * Windows number becomes 0x20000000 plus the value. A Windows number with no errno value is stored
 * in errno with bit 0x40000000 set, so syserror_last gives back what syserror_set_last stored.
 */
#include "platform/syserror.h"

#include <cerrno>
#include <cstring>

namespace {

struct ErrnoCode {
    int e;
    uint32_t code;
};

// The first entry of a code is the errno value it stands for.
const ErrnoCode k_map[] = {
    {EACCES, 5},       {ENOENT, 2},         {EINVAL, 87},        {EINTR, 995},
    {EIO, 31},         {ENXIO, 21},         {E2BIG, 10},         {ENOEXEC, 193},
    {EBADF, 6},        {ECHILD, 128},       {EBUSY, 170},        {ENOMEM, 8},
    {EPERM, 5},        {EFAULT, 487},       {EAGAIN, 170},        {EEXIST, 183},
    {EXDEV, 17},       {ENODEV, 15},        {ENOTDIR, 3},        {EISDIR, 5},
    {ESRCH, 87},       {ENFILE, 4},         {EMFILE, 4},         {ENOTTY, 1},
    {ETXTBSY, 32},     {EFBIG, 223},        {ENOSPC, 112},       {ESPIPE, 131},
    {EROFS, 19},       {EMLINK, 1142},      {EPIPE, 109},        {EDEADLK, 33},
    {ENAMETOOLONG, 206}, {ENOLCK, 36},      {ENOSYS, 120},       {ENOTEMPTY, 145},
    {ELOOP, 1921},     {EILSEQ, 1113},      {ECANCELED, 1223},   {EOPNOTSUPP, 50},
    {ETIMEDOUT, 1460}, {ENOTSOCK, 10038},   {EADDRINUSE, 10048}, {EADDRNOTAVAIL, 10049},
    {ENETDOWN, 10050}, {ENETUNREACH, 10051}, {ECONNABORTED, 10053}, {ECONNRESET, 10054},
    {ENOBUFS, 10055},  {EISCONN, 10056},    {ENOTCONN, 10057},   {ECONNREFUSED, 10061},
    {EHOSTUNREACH, 10065}, {EINPROGRESS, 10036}, {EALREADY, 10037}, {EAFNOSUPPORT, 10047},
};

const uint32_t k_errno_mark = 0x20000000u;   // an errno value without a Windows number
const int k_code_mark = 0x40000000;          // a Windows number without an errno value

}  // namespace

uint32_t syserror_from_errno(int e) {
    if (e == 0) return 0;
    // This unwraps a Windows number that syserror_set_last stored in errno.
    if (e & k_code_mark) return (uint32_t)(e & ~k_code_mark);
    for (const ErrnoCode& m : k_map)
        if (m.e == e) return m.code;
    return k_errno_mark | (uint32_t)e;
}

int syserror_to_errno(uint32_t code) {
    if (code == 0) return 0;
    // Only the top four bits are compared, so 0x20000002 gives errno 2.
    if ((code & 0xF0000000u) == k_errno_mark) return (int)(code & ~k_errno_mark);
    for (const ErrnoCode& m : k_map)
        if (m.code == code) return m.e;
    return 0;
}

uint32_t syserror_last() { return syserror_from_errno(errno); }

void syserror_set_last(uint32_t code) {
    int e = syserror_to_errno(code);
    // Code 12345, which is not in the table, is stored as 0x40000000 | 12345; only the low 30 bits
    // of a code are kept.
    errno = code == 0 ? 0 : e != 0 ? e : (k_code_mark | (int)(code & 0x3FFFFFFF));
}

const char* syserror_text(uint32_t code) {
    if (code == 0) return strerror(0);
    int e = syserror_to_errno(code);
    // Codes without an errno value, marked Windows numbers among them, have no text.
    return e ? strerror(e) : nullptr;
}
