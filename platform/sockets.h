// TCP client sockets: looking up a host, connecting with a time limit,
// sending, receiving and closing. Failures are reported with the Windows
// Sockets error numbers scripts see (10061 for a refused connection, 11001
// for an unknown host, ...).
#pragma once
#include <cstddef>
#include <cstdint>

// The addresses a lookup found, in the resolver's order.
struct SocketAddrs;

// A socket; SOCKET_NONE names none.
typedef int32_t SocketHandle;
constexpr SocketHandle SOCKET_NONE = -1;

// Looks up the host and the port (a number or a service name) for TCP
// streams of any address family. Answers 0 and the list in *out, or the
// lookup's error number and NULL.
int32_t socket_resolve(const char* host, const char* port, SocketAddrs** out);
int32_t socket_addr_count(const SocketAddrs* addrs);
void socket_free_addrs(SocketAddrs* addrs);

// A new TCP socket for the family of the address at index, or SOCKET_NONE.
SocketHandle socket_create(const SocketAddrs* addrs, int32_t index);
// Connects to the address at index, giving up after timeout_ms without an
// answer. Answers 0, or -1.
int socket_connect(SocketHandle s, const SocketAddrs* addrs, int32_t index, uint32_t timeout_ms);
// Sends all length bytes (a peer that has gone never raises a signal).
// Answers the number sent, or -1.
int32_t socket_send(SocketHandle s, const char* data, size_t length);
// Waits for data and receives up to size bytes; with peek the bytes stay
// queued for the next receive. Answers the number of bytes, 0 when the peer
// has closed the connection, or -1.
int32_t socket_receive(SocketHandle s, char* buffer, size_t size, bool peek);
void socket_close(SocketHandle s);

// The error number of the calling thread's last failed socket call.
uint32_t socket_last_error();
