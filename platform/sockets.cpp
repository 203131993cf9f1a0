/*
 * Wraps the BSD socket calls for TCP. socket_resolve turns a host and port into a SocketAddrs
 * list, and the other calls pick an entry by index to create or connect a socket, which is then
 * used to send, receive and close. A failing call returns -1, or a lookup's own code, and records
 * the Windows Sockets number for the error in a per-thread value read by socket_last_error.
 * Connecting makes the socket non-blocking only for a poll-timed wait.
 */
#include "platform/sockets.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <new>

#include "platform/syserror.h"

// Owns the getaddrinfo list; count is its length, counted once when the list is resolved.
struct SocketAddrs {
    addrinfo* head;
    int32_t count;
};

namespace {

// thread_local so that one thread's failure cannot overwrite another's before it is read.
thread_local uint32_t t_last_error = 0;

struct ErrorNumber {
    int from;
    uint32_t to;
};

// Socket failures by the numbers of the Windows Sockets interface.
const ErrorNumber k_socket_errors[] = {
    {EINTR, 10004},        {EBADF, 10009},          {EACCES, 10013},       {EFAULT, 10014},
    {EINVAL, 10022},       {EMFILE, 10024},         {ENFILE, 10024},       {EAGAIN, 10035},
    {EINPROGRESS, 10036},  {EALREADY, 10037},       {ENOTSOCK, 10038},     {EDESTADDRREQ, 10039},
    {EMSGSIZE, 10040},     {EPROTOTYPE, 10041},     {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043},
    {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},  {EPFNOSUPPORT, 10046}, {EAFNOSUPPORT, 10047},
    {EADDRINUSE, 10048},   {EADDRNOTAVAIL, 10049},  {ENETDOWN, 10050},     {ENETUNREACH, 10051},
    {ENETRESET, 10052},    {ECONNABORTED, 10053},   {ECONNRESET, 10054},   {EPIPE, 10054},
    {ENOBUFS, 10055},      {ENOMEM, 10055},         {EISCONN, 10056},      {ENOTCONN, 10057},
    {ESHUTDOWN, 10058},    {ETIMEDOUT, 10060},      {ECONNREFUSED, 10061}, {EHOSTDOWN, 10064},
    {EHOSTUNREACH, 10065},
};

// Lookup failures likewise.
const ErrorNumber k_lookup_errors[] = {
    {EAI_AGAIN, 11002},   {EAI_BADFLAGS, 10022}, {EAI_FAIL, 11003},    {EAI_FAMILY, 10047},
    {EAI_MEMORY, 8},      {EAI_NONAME, 11001},   {EAI_SERVICE, 10109}, {EAI_SOCKTYPE, 10044},
#ifdef EAI_NODATA
    {EAI_NODATA, 11004},
#endif
#ifdef EAI_ADDRFAMILY
    {EAI_ADDRFAMILY, 11004},
#endif
};

uint32_t socket_error_number(int e) {
    for (const ErrorNumber& m : k_socket_errors)
        if (m.from == e) return m.to;
    // An errno missing from the table falls back to the general system error mapping.
    return syserror_from_errno(e);
}

uint32_t lookup_error_number(int code) {
    // EAI_SYSTEM puts the cause in errno, which then goes through the socket table.
    if (code == EAI_SYSTEM) return socket_error_number(errno);
    for (const ErrorNumber& m : k_lookup_errors)
        if (m.from == code) return m.to;
    // Any unlisted lookup code gets the same number as EAI_FAIL.
    return 11003;
}

int fail(int e) {
    t_last_error = socket_error_number(e);
    return -1;
}

const addrinfo* entry(const SocketAddrs* addrs, int32_t index) {
    if (!addrs || index < 0) return nullptr;
    const addrinfo* a = addrs->head;
    // Follows index links from the head; an index past the end gives null, which callers report as
    // EINVAL.
    for (int32_t i = 0; a && i < index; i++) a = a->ai_next;
    return a;
}

int64_t now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Monotonic time, so a change of the system clock neither stretches nor cuts the connect
    // timeout.
    return (int64_t)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

bool set_blocking(int fd, bool on) {
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0) return false;
    flags = on ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

}  // namespace

int32_t socket_resolve(const char* host, const char* port, SocketAddrs** out) {
    *out = nullptr;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* head = nullptr;
    int rc = getaddrinfo(host, port, &hints, &head);
    if (rc != 0) {
        uint32_t code = lookup_error_number(rc);
        t_last_error = code;
        return (int32_t)code;
    }
    SocketAddrs* addrs = new (std::nothrow) SocketAddrs{head, 0};
    if (!addrs) {
        freeaddrinfo(head);
        t_last_error = 8;
        return 8;
    }
    for (const addrinfo* a = head; a; a = a->ai_next) addrs->count++;
    *out = addrs;
    return 0;
}

int32_t socket_addr_count(const SocketAddrs* addrs) { return addrs ? addrs->count : 0; }

void socket_free_addrs(SocketAddrs* addrs) {
    if (!addrs) return;
    if (addrs->head) freeaddrinfo(addrs->head);
    delete addrs;
}

SocketHandle socket_create(const SocketAddrs* addrs, int32_t index) {
    const addrinfo* a = entry(addrs, index);
    if (!a) return fail(EINVAL);
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) return fail(errno);
    return fd;
}

int socket_connect(SocketHandle s, const SocketAddrs* addrs, int32_t index, uint32_t timeout_ms) {
    const addrinfo* a = entry(addrs, index);
    if (!a) return fail(EINVAL);
    if (!set_blocking(s, false)) return fail(errno);
    if (connect(s, a->ai_addr, a->ai_addrlen) != 0) {
        // EINPROGRESS is the usual answer of a non-blocking connect, and after EINTR the connect
        // still goes on, so both cases wait for writability.
        if (errno != EINPROGRESS && errno != EINTR) return fail(errno);
        // Example: timeout_ms 5000 set at 1000 ms gives a deadline of 6000. A poll woken by a
        // signal at 4000 then waits again for the 2000 ms left.
        int64_t deadline = now_ms() + timeout_ms;
        for (;;) {
            int64_t left = deadline - now_ms();
            if (left <= 0) return fail(ETIMEDOUT);
            pollfd p{s, POLLOUT, 0};
            int n = poll(&p, 1, (int)left);
            if (n > 0) break;
            if (n == 0) return fail(ETIMEDOUT);
            if (errno != EINTR) return fail(errno);
        }
        int error = 0;
        socklen_t len = sizeof error;
        // Writability alone does not mean success: SO_ERROR holds the connect's outcome, and 0
        // means it connected.
        if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &len) != 0) return fail(errno);
        if (error != 0) return fail(error);
    }
    if (!set_blocking(s, true)) return fail(errno);
    return 0;
}

int32_t socket_send(SocketHandle s, const char* data, size_t length) {
    size_t sent = 0;
    while (sent < length) {
        // MSG_NOSIGNAL makes a closed peer give EPIPE instead of raising SIGPIPE. A partial send
        // loops to send the rest.
        ssize_t n = send(s, data + sent, length - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        sent += (size_t)n;
    }
    return (int32_t)sent;
}

int32_t socket_receive(SocketHandle s, char* buffer, size_t size, bool peek) {
    for (;;) {
        // With peek the bytes stay queued for the next receive. A result of 0 means the peer shut
        // down its side, or that size was 0.
        ssize_t n = recv(s, buffer, size, peek ? MSG_PEEK : 0);
        if (n >= 0) return (int32_t)n;
        if (errno != EINTR) return fail(errno);
    }
}

void socket_close(SocketHandle s) {
    if (s >= 0) close(s);
}

uint32_t socket_last_error() { return t_last_error; }
