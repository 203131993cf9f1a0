// The web client against a small server of the test's own on 127.0.0.1, the
// reply reader block by block, and the URL coding tables.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "commands/system/httpreply.h"
#include "commands/system/system.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "tests/time_factor.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

// The exact User-Agent line that every HTTP/1.1 request carries; request11 builds the expected
// requests with it. The HTTP/1.0 requests in these tests carry no such line.
const char USER_AGENT_LINE[] =
    "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; rv:1.8.1.22) Gecko/20090605 "
    "SeaMonkey/2.0.12\r\n";

// Reads the steady clock, which only moves forward, so the server's deadline is not upset by
// changes to the wall clock.
int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// One connection as the server serves it: the reply goes out in pieces with
// a pause between them; then the server closes, or with hold keeps the
// connection open until the client closes it (or its time is up).
struct Exchange {
    // Sent in order with a 40 ms pause between them, and with TCP_NODELAY set on the socket, so
    // each piece leaves as its own send.
    std::vector<std::string> pieces;
    // When true, the server waits to read end-of-file from the client before it closes, and
    // records whether that end-of-file came.
    bool hold = false;
};

// A server on 127.0.0.1 that serves the planned connections in order and
// then stops. It never runs longer than its time limit (stretched by
// KESMOOR_TIME_FACTOR for slow machines), whatever the client does.
class LoopbackServer {
  public:
    // The deadline is fixed at construction, so time spent in the test before the client connects
    // counts against it. With the default 4000 ms and a time factor of 2, the server gives up 8000
    // ms after it is built.
    explicit LoopbackServer(std::vector<Exchange> plan, int limit_ms = 4000)
        : plan_(std::move(plan)), deadline_(now_ms() + (int64_t)limit_ms * kesmoor_time_factor()) {
        listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back the port it chose.
        a.sin_port = 0;
        int yes = 1;
        setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // A failed bind or listen only records a test failure. Construction goes on and the thread
        // still starts.
        if (bind(listen_fd_, (sockaddr*)&a, sizeof a) != 0 || listen(listen_fd_, 4) != 0)
            ADD_FAILURE() << "loopback server cannot listen";
        socklen_t len = sizeof a;
        getsockname(listen_fd_, (sockaddr*)&a, &len);
        port = ntohs(a.sin_port);
        // The thread starts last, so that listen_fd_, deadline_ and port are all set before run
        // reads them.
        thread_ = std::thread([this] { run(); });
    }
    // Joining in the destructor keeps the thread from outliving the members it uses, even when a
    // test leaves early through a failed assertion.
    ~LoopbackServer() { stop(); }
    // Waits until the server has stopped; its records are complete then.
    void stop() {
        // Joins before closing, because run may still be polling or accepting on listen_fd_.
        if (thread_.joinable()) thread_.join();
        if (listen_fd_ >= 0) close(listen_fd_);
        listen_fd_ = -1;
    }
    // With no path the URL ends at the port, and the client then asks for /, as the
    // ContentLengthZero test shows.
    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    uint16_t port = 0;
    // One entry per accepted connection, in order. Each entry is read only up to the blank line
    // that ends the headers.
    std::vector<std::string> requests;       // what each client sent
    std::vector<bool> client_closed_first;   // a held connection was closed by the client

  private:
    // Milliseconds left before the deadline, clamped at 0. At 0, poll returns at once; a negative
    // timeout would make poll wait with no limit.
    int left() const {
        int64_t l = deadline_ - now_ms();
        return l > 0 ? (int)l : 0;
    }
    // True only when fd has data or end-of-file before the deadline. A timeout or a poll error
    // gives false.
    bool readable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, left()) > 0;
    }
    void run() {
        // Each planned exchange takes one connection. If no client connects before the deadline,
        // the rest of the plan is dropped and requests stays short, which the size checks in the
        // tests catch.
        for (const Exchange& ex : plan_) {
            if (!readable(listen_fd_)) return;
            int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            int yes = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            std::string request;
            char buf[4096];
            // Reads until the blank line that ends the headers, 64 KiB, end-of-file or the
            // deadline, whichever comes first.
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 &&
                   readable(fd)) {
                ssize_t n = recv(fd, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, (size_t)n);
            }
            // Recorded even when empty or cut short, so every accepted connection has an entry.
            requests.push_back(request);
            for (size_t i = 0; i < ex.pieces.size(); i++) {
                if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(40));
                // MSG_NOSIGNAL keeps a send to a client that has already closed from raising
                // SIGPIPE and killing the test process. The result of send is not checked.
                send(fd, ex.pieces[i].data(), ex.pieces[i].size(), MSG_NOSIGNAL);
            }
            bool closed = false;
            if (ex.hold) {
                // Waits for the client's end-of-file and throws away any data the client sends. If
                // the deadline passes first, closed stays false.
                while (readable(fd)) {
                    ssize_t n = recv(fd, buf, sizeof buf, 0);
                    if (n <= 0) {
                        closed = true;
                        break;
                    }
                }
            }
            // Pushed once for every exchange, so client_closed_first lines up with requests by
            // index.
            client_closed_first.push_back(closed);
            close(fd);
        }
    }

    std::vector<Exchange> plan_;
    int64_t deadline_;
    int listen_fd_ = -1;
    std::thread thread_;
};

// A port on 127.0.0.1 that is bound but never listens: connecting is refused.
struct RefusingPort {
    int fd = -1;
    uint16_t port = 0;
    // Binding without listening holds a port number where nobody accepts. A connect to it is
    // refused, and it cannot reach another program that picked up a free port.
    RefusingPort() {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, (sockaddr*)&a, sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd, (sockaddr*)&a, &len);
        port = ntohs(a.sin_port);
    }
    ~RefusingPort() { close(fd); }
};

struct Http : InterpTest {
    Http() : InterpTest(1) {}
    void SetUp() override {
        InterpTest::SetUp();
        // ::errorMsg starts as none, so a test can tell when a command left it untouched, as the
        // NoComplain cases check.
        oxlinSetVar(&in, "::errorMsg", "none", -1);
    }
    void TearDown() override {
        InterpTest::TearDown();
        // Set to 0 rather than to its earlier value; the tests that turn the verbose switch on
        // rely on this reset.
        _opt_verbose = 0;
    }
    std::string var(const char* name) {
        OxlinVar* v = oxlinGetVar(&in, name, 0);
        return v && v->val ? v->val : "";
    }
    std::string error_msg() { return var("::errorMsg"); }
    // Builds argv from the buffers of the by-value words vector, which lives until the call
    // returns. Unlike call_handler, no null entry ends argv.
    int call(OxlinCmdProc handler, std::vector<std::string> words) {
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        return handler(&in, (int)argv.size(), argv.data(), nullptr);
    }
    // Puts the command's own name first, as the evaluator would.
    int http(std::vector<std::string> words) {
        words.insert(words.begin(), "http");
        return call(oxlinCommandHttp, words);
    }
};

std::string request11(const char* method, const std::string& path, const std::string& extra = "") {
    return std::string(method) + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + USER_AGENT_LINE +
           extra + "\r\n";
}

}  // namespace

TEST_F(Http, GetWithContentLengthEndsWhenTheBodyIsThere) {
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\nhello world";
    // The body arrives in two pieces, so the client must read twice. The server holds the
    // connection open, so the client has to stop by itself once 11 body bytes are in.
    LoopbackServer server({{{"HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\nhello", " world"}, true}});
    EXPECT_EQ(http({server.url("/a/b")}), OXLIN_OK);
    server.stop();
    EXPECT_EQ(result(), reply);
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0], request11("GET", "/a/b"));
    // The server kept the connection open: the client ended on its own.
    EXPECT_TRUE(server.client_closed_first[0]);
}

TEST_F(Http, HeadEndsWithTheHeadersThoughALengthIsAnnounced) {
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n";
    LoopbackServer server({{{reply}, true}});
    // Dashes skip the port and variable words. With -head the client sends HEAD and stops at the
    // blank line, without waiting for the 500 bytes announced.
    EXPECT_EQ(http({server.url("/x"), "-", "-", "-head"}), OXLIN_OK);
    server.stop();
    EXPECT_EQ(result(), reply);
    EXPECT_EQ(server.requests[0], request11("HEAD", "/x"));
    EXPECT_TRUE(server.client_closed_first[0]);
}

TEST_F(Http, ContentLengthZeroEndsAfterTheHeaders) {
    // The header name is in lower case here, so Content-Length must be matched without regard to
    // case.
    const std::string reply = "HTTP/1.1 204 No Content\r\ncontent-length: 0\r\n\r\n";
    LoopbackServer server({{{reply}, true}});
    EXPECT_EQ(http({server.url()}), OXLIN_OK);
    server.stop();
    EXPECT_EQ(result(), reply);
    EXPECT_EQ(server.requests[0], request11("GET", "/"));
    EXPECT_TRUE(server.client_closed_first[0]);
}

TEST_F(Http, Http10RequestKeepsTheReplyAsItCame) {
    // Not read at all: the chunk lines stay, the reply ends when the server closes.
    const std::string reply =
        "HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n5\r\nhello\r\n0\r\n\r\n";
    // The first reply is split at byte 20 to cross a block boundary. With -1 the request is the
    // request line alone, and the reply is kept as it came, chunk lines included, until the server
    // closes.
    LoopbackServer server({{{reply.substr(0, 20), reply.substr(20)}, false},
                           {{"HTTP/1.0 200 OK\r\n\r\n"}, false}});
    EXPECT_EQ(http({server.url("/p?q=1"), "-", "-", "-1"}), OXLIN_OK);
    EXPECT_EQ(result(), reply);
    // -u and -p are given, yet the HTTP/1.0 request below carries no Authorization line.
    EXPECT_EQ(http({server.url(), "-", "-", "-head", "-1", "-u", "ann", "-p", "x"}), OXLIN_OK);
    server.stop();
    EXPECT_EQ(result(), "HTTP/1.0 200 OK\r\n\r\n");
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[0], "GET /p?q=1 HTTP/1.0\r\n\r\n");
    EXPECT_EQ(server.requests[1], "HEAD / HTTP/1.0\r\n\r\n");
}

TEST_F(Http, ChunkedReplyIsJoinedAcrossBlocks) {
    const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n";
    // A chunk split over two sends, then two chunks and the last one together.
    LoopbackServer server({{{head + "6\r\nhel", "lo \r\n", "5;note=1\r\nworld\r\n1\r\n!\r\n0\r\n\r\n"}, true}});
    // A third word names a variable: the reply goes into it and the command result stays empty.
    // The chunk framing, the ;note=1 extension included, is removed, leaving the head followed by
    // six, five and one bytes of body.
    EXPECT_EQ(http({server.url("/c"), "-", "reply"}), OXLIN_OK);
    server.stop();
    EXPECT_EQ(result(), "");
    EXPECT_EQ(var("reply"), head + "hello world!");
    EXPECT_TRUE(server.client_closed_first[0]);
}

TEST_F(Http, ReplyWithoutLengthEndsWhenTheServerCloses) {
    const std::string reply = "HTTP/1.1 200 OK\r\nServer: t\r\n\r\nbody text";
    // Without a length or chunked encoding, the only end of the reply is the server's close.
    LoopbackServer server({{{reply}, false}});
    EXPECT_EQ(http({server.url("/")}), OXLIN_OK);
    EXPECT_EQ(result(), reply);
}

TEST_F(Http, MalformedStatusLinesAndEarlyCloses) {
    // The reply is not judged: whatever arrived before the close is the result.
    LoopbackServer server({{{"garbage\r\n\r\nbody"}, false},
                           {{"HTTP/1.1 200 OK\r\nContent-Le"}, false},
                           {{"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort"}, false},
                           {{}, false}});
    EXPECT_EQ(http({server.url()}), OXLIN_OK);
    EXPECT_EQ(result(), "garbage\r\n\r\nbody");
    EXPECT_EQ(http({server.url()}), OXLIN_OK);
    EXPECT_EQ(result(), "HTTP/1.1 200 OK\r\nContent-Le");
    EXPECT_EQ(http({server.url()}), OXLIN_OK);
    EXPECT_EQ(result(), "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort");
    // Closed without a byte of reply.
    EXPECT_EQ(http({server.url()}), OXLIN_ERROR);
    EXPECT_EQ(error_msg(), "http: Unknown Error\r\n");
    server.stop();
    EXPECT_EQ(server.requests.size(), 4u);
}

TEST_F(Http, PortFromTheUrlOrTheSecondWord) {
    RefusingPort refusing;
    LoopbackServer server({{{"HTTP/1.0 200 OK\r\n\r\nA"}, false}, {{"HTTP/1.0 200 OK\r\n\r\nB"}, false}});
    const std::string port = std::to_string(server.port);
    // The second word wins over the URL's port.
    EXPECT_EQ(http({"http://127.0.0.1:" + std::to_string(refusing.port) + "/a/b", port}), OXLIN_OK);
    EXPECT_EQ(result(), "HTTP/1.0 200 OK\r\n\r\nA");
    // Without a scheme the URL is used whole; the host ends at the port.
    EXPECT_EQ(http({"127.0.0.1:" + port}), OXLIN_OK);
    EXPECT_EQ(result(), "HTTP/1.0 200 OK\r\n\r\nB");
    server.stop();
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[0], request11("GET", "/a/b"));
    EXPECT_EQ(server.requests[1], request11("GET", "/"));
}

TEST_F(Http, HostEndsAtTheFirstSlashEvenWithAColonInThePath) {
    LoopbackServer server({{{"HTTP/1.0 200 OK\r\n\r\n"}, false}});
    // The scheme is matched without regard to case. The port comes from the second word because
    // the URL has none, and the colon after the first slash stays in the path.
    EXPECT_EQ(http({"HTTP://127.0.0.1/t?at=12:30", std::to_string(server.port)}), OXLIN_OK);
    server.stop();
    EXPECT_EQ(server.requests[0], request11("GET", "/t?at=12:30"));
}

TEST_F(Http, BasicAuthorizationLine) {
    LoopbackServer server({{{"HTTP/1.0 200 OK\r\n\r\n"}, false}, {{"HTTP/1.0 200 OK\r\n\r\n"}, false}});
    // The user alone and the user with a password give different Basic lines, and -p may come
    // before -u.
    EXPECT_EQ(http({server.url("/s"), "-", "-", "-u", "ann"}), OXLIN_OK);
    EXPECT_EQ(http({server.url("/s"), "-", "-", "-p", "x", "-u", "ann"}), OXLIN_OK);
    server.stop();
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[0], request11("GET", "/s", "Authorization: Basic YW5u\r\n"));
    EXPECT_EQ(server.requests[1], request11("GET", "/s", "Authorization: Basic YW5uOng=\r\n"));
}

TEST_F(Http, CredentialsNeverShowInMessagesOrOutput) {
    RefusingPort refusing;
    // Verbose on makes the error message print, so the captured output can be searched for the
    // user, the password and the encoded text seen in the Basic line test.
    _opt_verbose = 1;
    std::string out = capture_stdout([&] {
        EXPECT_EQ(http({"http://127.0.0.1:" + std::to_string(refusing.port) + "/", "-", "-", "-u", "ann",
                        "-p", "s3cret"}),
                  OXLIN_ERROR);
    });
    EXPECT_EQ(error_msg(), "http: Unable to connect to server '127.0.0.1'\r\n");
    EXPECT_EQ(out.find("ann"), std::string::npos) << out;
    EXPECT_EQ(out.find("s3cret"), std::string::npos) << out;
    EXPECT_EQ(out.find("YW5u"), std::string::npos) << out;
}

TEST_F(Http, LineBreaksInTheUrlAreRefused) {
    LoopbackServer server({{{"HTTP/1.0 200 OK\r\n\r\nok"}, false}}, 1500);
    // Trailing line ends are dropped.
    EXPECT_EQ(http({server.url("/a\r\n")}), OXLIN_OK);
    EXPECT_EQ(result(), "HTTP/1.0 200 OK\r\n\r\nok");
    // Each of these URLs has a line break inside it, in the path or in the host, and is refused
    // before any connection is made: the server records only the first request.
    for (const std::string& bad : {server.url("/a\r\nX-Extra: 1"), server.url("/a\nGET /b HTTP/1.1"),
                                   std::string("http://127.0.0.1\r\nX: y/")}) {
        EXPECT_EQ(http({bad}), OXLIN_ERROR);
        EXPECT_EQ(error_msg(), "http: Line break in URL refused\r\n");
    }
    server.stop();
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0], request11("GET", "/a"));
}

TEST_F(Http, FailuresAndNocomplain) {
    RefusingPort refusing;
    const std::string refused = "http://127.0.0.1:" + std::to_string(refusing.port) + "/";
    struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"https://127.0.0.1/"}, "http: https is not supported\r\n"},
        {{"HTTPS://127.0.0.1/"}, "http: https is not supported\r\n"},
        {{"ftp://127.0.0.1/"}, "http: ftp is not supported\r\n"},
        {{refused}, "http: Unable to connect to server '127.0.0.1'\r\n"},
        // A service name that does not exist: the lookup fails.
        {{"http://127.0.0.1/", "1x"}, "http: Connect failed with socket error 10109\r\n"},
    };
    // Each failure runs twice. The first run reports into ::errorMsg; the second, with
    // -NoComplain, still returns OXLIN_ERROR but leaves ::errorMsg at none.
    for (auto& c : cases) {
        EXPECT_EQ(http(c.words), OXLIN_ERROR) << c.words[0];
        EXPECT_EQ(error_msg(), c.message) << c.words[0];
        oxlinSetVar(&in, "::errorMsg", "none", -1);
        std::vector<std::string> quiet = c.words;
        // Cases with only a URL get a dash for the port, and every case then gets a dash for the
        // variable, so -NoComplain lands among the options.
        if (quiet.size() < 2) quiet.push_back("-");
        quiet.push_back("-");
        quiet.push_back("-NoComplain");
        EXPECT_EQ(http(quiet), OXLIN_ERROR) << c.words[0];
        EXPECT_EQ(error_msg(), "none") << c.words[0];
    }
    // With no URL the command prints a usage message beginning with Wrong number of args and
    // returns OXLIN_STOP, not OXLIN_ERROR.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(call(oxlinCommandHttp, {"http"}), OXLIN_STOP); })
                  .find("Wrong number of args"),
              0u);
}

TEST_F(Http, RegisteredWordsThroughTheEvaluator) {
    LoopbackServer server({{{"HTTP/1.0 200 OK\r\n\r\nvia eval"}, false}});
    // Through the evaluator, the third word page takes the reply, as it does in the direct calls.
    std::string script = "http " + server.url("/e") + " - page";
    EXPECT_EQ(oxlinEval(&in, script.c_str(), 0, 0), OXLIN_OK);
    server.stop();
    EXPECT_EQ(var("page"), "HTTP/1.0 200 OK\r\n\r\nvia eval");
    // The braces keep the space inside a single word for urlencode.
    EXPECT_EQ(oxlinEval(&in, "urlencode {a b&c}", 0, 0), OXLIN_OK);
    EXPECT_EQ(result(), "a+b%26c");
    EXPECT_EQ(oxlinEval(&in, "urldecode a+b%26c", 0, 0), OXLIN_OK);
    EXPECT_EQ(result(), "a b&c");
}

// The reply reader, fed fixed blocks.
namespace {

// Feeds the blocks to the reader in order, then asks whether it counts the reply as complete. The
// text returned is everything the reader kept, headers included. plain and head go to
// http_reply_begin unchanged.
std::string read_reply(const std::vector<std::string>& blocks, bool plain = false, bool head = false,
                       bool* complete = nullptr) {
    HttpReply r;
    http_reply_begin(&r, plain, head);
    for (const std::string& b : blocks) http_reply_take(&r, b.data(), (int32_t)b.size());
    if (complete) *complete = http_reply_complete(&r);
    return r.text;
}

}  // namespace

TEST(HttpReply, BlocksTable) {
    using std::string;
    const string h = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct {
        std::vector<string> blocks;
        string text;
        bool complete;
    } cases[] = {
        // Headers split anywhere, even inside the blank line.
        {{"HTTP/1.1 200 OK\r\nTransfer-Enc", "oding: chunked\r\n\r", "\n3\r\nabc\r\n0\r\n\r\n"},
         h + "abc", true},
        {{h.substr(0, h.size() - 1), "\n2\r\nab\r\n", "0\r\n\r\n"}, h + "ab", true},
        // Upper-case hex sizes, a size line split over blocks, trailers after the last chunk.
        {{h + "1", "A\r\n" + string(26, 'z') + "\r\n0\r\nX-Sum: 1\r\n", "\r\n"}, h + string(26, 'z'), true},
        // Not finished yet: the last chunk has not come.
        {{h + "3\r\nabc\r\n"}, h + "abc", false},
        // A zero byte ends what is kept of its block; the next block reads on.
        {{h + "6\r\nab", string("c\0ef\r\n", 6), "3\r\nxyz\r\n0\r\n\r\n"}, h + "abcxyz", true},
        // The length counts every byte received, the cut ones too.
        {{string("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nab\0de", 43)},
         "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nab", false},
        {{string("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nab\0de", 43), "f"},
         "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nabf", true},
        // Content length: reached, not yet, negative, missing.
        {{"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nab", "c"},
         "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", true},
        {{"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nab", "c"},
         "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nabc", false},
        {{"HTTP/1.1 200 OK\r\nContent-Length: -7\r\n\r\n"}, "HTTP/1.1 200 OK\r\nContent-Length: -7\r\n\r\n",
         true},
        {{"HTTP/1.1 200 OK\r\n\r\nabc"}, "HTTP/1.1 200 OK\r\n\r\nabc", false},
        // Only headers, never their end.
        {{"HTTP/1.1 200 OK\r\n", "Server: x\r\n"}, "HTTP/1.1 200 OK\r\nServer: x\r\n", false},
    };
    // Every case uses neither plain nor head, so only the Content-Length and chunked rules decide
    // completeness.
    for (auto& c : cases) {
        bool complete = false;
        EXPECT_EQ(read_reply(c.blocks, false, false, &complete), c.text) << c.text;
        EXPECT_EQ(complete, c.complete) << c.text;
    }
}

TEST(HttpReply, HeadAndPlainReplies) {
    bool complete = false;
    std::string reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // With head set, the reply is complete once the headers end, even though chunked encoding is
    // announced.
    EXPECT_EQ(read_reply({reply}, false, true, &complete), reply);
    EXPECT_TRUE(complete);
    reply = "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n3\r\nabc";
    // With plain set, the chunk lines stay as sent, and Content-Length 0 does not complete the
    // reply.
    EXPECT_EQ(read_reply({reply.substr(0, 9), reply.substr(9)}, true, false, &complete), reply);
    EXPECT_FALSE(complete);
}

// Letters, digits and the marks $-_.!*'(), pass through, a space becomes +, and every other byte,
// high bytes included, becomes % followed by two upper-case hex digits.
TEST(UrlCode, EncodeTable) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a b&c", "a+b%26c"},
        {"", ""},
        {"AZaz09$-_.!*'(),", "AZaz09$-_.!*'(),"},
        {"/?=%+~", "%2F%3F%3D%25%2B%7E"},
        {"\t\r\n", "%09%0D%0A"},
        {"\xe9\xff", "%E9%FF"},
    };
    for (auto& c : cases) {
        char* s = UrlEncode(c.in);
        EXPECT_STREQ(s, c.out) << c.in;
        free(s);
    }
    // A null input gives a null result, not an empty string.
    EXPECT_EQ(UrlEncode(nullptr), nullptr);
}

// A % with fewer than two characters after it stays as it is. Otherwise the next two characters
// are taken up and read as hex digits as far as they go, so %4g gives byte 4 and %zz gives a zero
// byte that cuts the text.
TEST(UrlCode, DecodeTable) {
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a+b%26c", "a b&c"},
        {"50%", "50%"},
        {"5%a", "5%a"},
        {"%", "%"},
        {"%%", "%%"},
        {"%41%42%43", "ABC"},
        {"%e9%C3", "\xe9\xc3"},
        {"%2B+", "+ "},
        // Two characters always follow as the byte's digits, as far as they are digits.
        {"x%4gy", "x\x04y"},
        {"%4", "%4"},
        // No digit at all gives a zero byte, which ends the text.
        {"ab%zzcd", "ab"},
        {"%%41", ""},
        {"plain", "plain"},
    };
    for (auto& c : cases) {
        char* s = UrlDecode(c.in);
        EXPECT_STREQ(s, c.out) << c.in;
        free(s);
    }
    EXPECT_EQ(UrlDecode(nullptr), nullptr);
}

// Each command takes exactly one word after its name; a wrong count returns OXLIN_STOP, and its
// message is captured so it stays out of the test log. Decoding %zz gives an empty result.
TEST_F(Http, UrlCommandsTakeExactlyOneText) {
    EXPECT_EQ(call(oxlinCommandUrlEncode, {"urlencode", "x y"}), OXLIN_OK);
    EXPECT_EQ(result(), "x+y");
    EXPECT_EQ(call(oxlinCommandUrlDecode, {"urldecode", "%zz"}), OXLIN_OK);
    EXPECT_EQ(result(), "");
    capture_stdout([&] {
        EXPECT_EQ(call(oxlinCommandUrlEncode, {"urlencode"}), OXLIN_STOP);
        EXPECT_EQ(call(oxlinCommandUrlDecode, {"urldecode", "a", "b"}), OXLIN_STOP);
    });
}
