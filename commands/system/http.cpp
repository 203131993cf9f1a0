// http: one plain-TCP GET or HEAD request, the whole reply as the result.
//
// Outside input never reaches the request unchecked: a URL that still holds
// a CR or LF once its trailing line ends are dropped is refused, so it cannot
// add header lines or a second request. The user name and password of Basic
// authorization go into the request only, base64-coded; they are never
// printed or put in a message, and the memory that held them is cleared
// before it is freed.
#include "commands/system/system.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/system/httpreply.h"
#include "incw/encodings.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "platform/sockets.h"

namespace {

constexpr size_t RECEIVE_SIZE = 32768;
constexpr size_t HOST_MAX = 256;
// A server that does not answer a connection attempt is given up after this
// long, so an address that swallows packets cannot hold the command for
// minutes.
constexpr uint32_t CONNECT_TIMEOUT_MS = 21000;

const char USER_AGENT_LINE[] =
    "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; rv:1.8.1.22) Gecko/20090605 "
    "SeaMonkey/2.0.12\r\n";

struct HttpWords {
    const char* url = nullptr;
    const char* port_word = nullptr;  // a second word that names the port
    const char* var = nullptr;
    const char* user = nullptr;
    const char* password = nullptr;
    bool head = false;
    bool http10 = false;
    bool nocomplain = false;
};

struct HttpTarget {
    std::string host;
    std::string port = "80";
    std::string path;
};

// Clears a text that held secrets, then lets it go.
void wipe(std::string* text) {
    if (!text->empty()) explicit_bzero(text->data(), text->size());
    text->clear();
}

void wipe(char** holder) {
    if (*holder) explicit_bzero(*holder, strlen(*holder));
    strfree(holder);
}

// Clears a secret-holding text on every way out.
struct WipeGuard {
    std::string* text;
    ~WipeGuard() { wipe(text); }
};

struct WipeCodeGuard {
    char** holder;
    ~WipeCodeGuard() { wipe(holder); }
};

// Closes the socket on every way out.
struct SocketGuard {
    SocketHandle s = SOCKET_NONE;
    ~SocketGuard() { socket_close(s); }
};

HttpWords read_words(int argc, char** argv) {
    HttpWords w;
    w.url = argv[1];
    if (argc > 2 && strcmp(argv[2], "-") != 0 && strtoint32(argv[2]) > 0) w.port_word = argv[2];
    if (argc > 3 && argv[3][0] != '-') w.var = argv[3];
    for (int i = 3; i < argc; i++) {
        const char* a = argv[i];
        if (strcasecmp(a, "-nocomplain") == 0) w.nocomplain = true;
        else if (strcmp(a, "-head") == 0) w.head = true;
        else if (strcmp(a, "-1") == 0) w.http10 = true;
        else if (strcmp(a, "-u") == 0 && i + 1 < argc) w.user = argv[++i];
        else if (strcmp(a, "-p") == 0 && i + 1 < argc) w.password = argv[++i];
    }
    return w;
}

// Splits the URL, scheme already removed, into host, port and path. The host
// runs to the first ":" or "/", whichever comes first.
HttpTarget read_target(const std::string& rest, const char* port_word) {
    HttpTarget t;
    size_t host_end = rest.find_first_of(":/");
    t.host = rest.substr(0, host_end == std::string::npos ? rest.size() : host_end);
    if (t.host.size() > HOST_MAX) t.host.resize(HOST_MAX);
    if (host_end != std::string::npos && rest[host_end] == ':') {
        int32_t port = strtoint32(rest.c_str() + host_end + 1);
        if (port > 0) t.port = formatstr("%i", port);
    }
    if (port_word) t.port = port_word;
    size_t slash = rest.find('/');
    t.path = slash == std::string::npos ? "/" : rest.substr(slash);
    return t;
}

// The request text. Answers false when memory runs out.
bool build_request(const HttpWords& w, const HttpTarget& t, std::string* request) {
    const char* method = w.head ? "HEAD " : "GET ";
    if (w.http10) {
        *request = std::string(method) + t.path + " HTTP/1.0\r\n\r\n";
        return true;
    }
    char* code = nullptr;
    WipeCodeGuard code_guard{&code};
    if (w.user && *w.user) {
        // The credentials are joined in a buffer of their exact size, so no
        // copy of them is left behind by a growing text.
        std::string joined;
        WipeGuard joined_guard{&joined};
        joined.reserve(strlen(w.user) + 1 + (w.password ? strlen(w.password) : 0));
        joined += w.user;
        if (w.password) {
            joined += ':';
            joined += w.password;
        }
        EncodeString64(joined.c_str(), &code, (int)joined.size(), 0, 0);
        if (!code) return false;
    }
    static const char auth_start[] = "Authorization: Basic ";
    size_t size = strlen(method) + t.path.size() + strlen(" HTTP/1.1\r\nHost: ") + t.host.size() +
                  2 + strlen(USER_AGENT_LINE) + 2;
    if (code) size += strlen(auth_start) + strlen(code) + 2;
    request->reserve(size);
    *request += method;
    *request += t.path;
    *request += " HTTP/1.1\r\nHost: ";
    *request += t.host;
    *request += "\r\n";
    *request += USER_AGENT_LINE;
    if (code) {
        *request += auth_start;
        *request += code;
        *request += "\r\n";
    }
    *request += "\r\n";
    return true;
}

int http_words(OxlinInterp* interp, int argc, char** argv) {
    HttpWords w = read_words(argc, argv);
    const char* word = argv[0];
    const bool say = !w.nocomplain;

    const char* rest = w.url;
    if (strncasecmp(rest, "http://", 7) == 0) {
        rest += 7;
    } else if (strncasecmp(rest, "https://", 8) == 0 || strncasecmp(rest, "ftp://", 6) == 0) {
        if (say)
            oxlinReportError(interp, "%s: %s is not supported\r\n", word,
                             (rest[0] == 'f' || rest[0] == 'F') ? "ftp" : "https");
        return OXLIN_ERROR;
    }
    std::string url = rest;
    while (!url.empty() && (url.back() == '\r' || url.back() == '\n')) url.pop_back();
    if (url.find_first_of("\r\n") != std::string::npos) {
        if (say) oxlinReportError(interp, "%s: Line break in URL refused\r\n", word);
        return OXLIN_ERROR;
    }
    HttpTarget target = read_target(url, w.port_word);

    std::string request;
    WipeGuard request_guard{&request};
    if (!build_request(w, target, &request)) {
        if (say) oxlinReportError(interp, "%s: Unknown %s\r\n", word, "Error");
        return OXLIN_ERROR;
    }

    SocketAddrs* addrs = nullptr;
    int32_t lookup = socket_resolve(target.host.c_str(), target.port.c_str(), &addrs);
    if (lookup != 0) {
        if (say) oxlinReportError(interp, "http: Connect failed with socket error %d\r\n", lookup);
        return OXLIN_ERROR;
    }
    SocketGuard sock;
    int32_t count = socket_addr_count(addrs);
    for (int32_t i = 0; i < count; i++) {
        sock.s = socket_create(addrs, i);
        if (sock.s == SOCKET_NONE) {
            socket_free_addrs(addrs);
            if (say)
                oxlinReportError(interp, "%s: Socket failed with error %ld\r\n", word,
                                 (int32_t)socket_last_error());
            return OXLIN_ERROR;
        }
        if (socket_connect(sock.s, addrs, i, CONNECT_TIMEOUT_MS) == 0) break;
        socket_close(sock.s);
        sock.s = SOCKET_NONE;
    }
    socket_free_addrs(addrs);
    if (sock.s == SOCKET_NONE) {
        if (say)
            oxlinReportError(interp, "%s: Unable to connect to server '%s'\r\n", word,
                             target.host.c_str());
        return OXLIN_ERROR;
    }

    int32_t sent = socket_send(sock.s, request.data(), request.size());
    wipe(&request);
    if (sent < 0) {
        if (say)
            oxlinReportError(interp, "%s: Send failed. error %d\r\n", word, (int)socket_last_error());
        return OXLIN_ERROR;
    }

    HttpReply reply;
    http_reply_begin(&reply, w.http10, w.head);
    std::vector<char> buffer(RECEIVE_SIZE + 1);
    while (!http_reply_complete(&reply)) {
        // Wait until data is there, or the connection has ended.
        if (socket_receive(sock.s, buffer.data(), RECEIVE_SIZE, true) <= 0) break;
        memset(buffer.data(), 0, buffer.size());
        int32_t n = socket_receive(sock.s, buffer.data(), RECEIVE_SIZE, false);
        if (n <= 0) break;
        http_reply_take(&reply, buffer.data(), n);
    }
    socket_close(sock.s);
    sock.s = SOCKET_NONE;

    if (reply.text.empty()) {
        if (say) oxlinReportError(interp, "%s: Unknown %s\r\n", word, "Error");
        return OXLIN_ERROR;
    }
    if (w.var) {
        oxlinSetVar(interp, w.var, reply.text.c_str(), -1);
        oxlinSetResult(interp, "", 0);
    } else {
        oxlinSetResult(interp, reply.text.c_str(), (int)reply.text.size());
    }
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandHttp(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6130);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(oxlinGuardMessage(OXLIN_GUARD_NEAR_LINE, interp, argv[0]),
                        [&] { return http_words(interp, argc, argv); });
}
