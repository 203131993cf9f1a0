// The simulation's starting screen: the stored picture and colours, the
// screen drawn by hand, and the two displays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "incw/encodings.h"
#include "interp/interp.h"
#include "platform/clock.h"
#include "tests/unit/sim_harness.h"
#include "tests/unit/sim_regions.h"

namespace {

// The stored texts as fixed: sizes and digests of the decoded bytes.
const size_t k_picture_size = 2449;
const char k_picture_md5[] = "5a2904f4a1d45cff24bfb87a41157667";
const size_t k_colours_size = 4800;
const char k_colours_md5[] = "5013d4df928de44de00abaf986bdbb07";

std::string md5(const std::string& bytes) {
    char out[33];
    return MD5String(out, bytes.data(), (uint32_t)bytes.size());
}

std::string decode64(const std::string& text) {
    char* bytes = nullptr;
    int n = DecodeString64(text.c_str(), &bytes);
    std::string out(bytes ? bytes : "", (size_t)n);
    free(bytes);
    return out;
}

// The lengths of the lines of a text split at CR LF.
std::vector<size_t> line_lengths(const std::string& text) {
    std::vector<size_t> out;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) out.push_back(end - start);
    out.push_back(text.size() - start);
    return out;
}

// The screen when the opening's first wait looks for a key for the first
// time: the starting screen, before anything moves. The run ends there.
SimScreen start_screen(SimSetup setup) {
    auto screen = std::make_shared<SimScreen>();
    setup.wraps["inkey"] = [screen](SimCall&) {
        *screen = sim_read_screen();
        return OXLIN_EXIT;
    };
    SimResult run = sim_run(setup);
    EXPECT_EQ(run.failure(), "");
    return *screen;
}

// What the script hands to the decoder and to console set_attributes, and
// the screen it makes of them.
struct Stored {
    std::string picture_text, picture;  // diag_text and its bytes
    std::string colours_text;           // attribs
    SimScreen screen;                   // the starting screen
};

Stored stored_run() {
    auto stored = std::make_shared<Stored>();
    SimSetup setup;
    setup.wraps["base64"] = [stored](SimCall& call) {
        int code = call.next();
        stored->picture_text = call.argv[1];
        stored->picture = call.result();
        return code;
    };
    setup.wraps["console"] = [stored](SimCall& call) {
        if (call.argc == 3 && strcmp(call.argv[1], "set_attributes") == 0) stored->colours_text = call.argv[2];
        return call.next();
    };
    stored->screen = start_screen(setup);
    return *stored;
}

// The screen that the stored bytes mean: each row printed as a format (a
// doubled backslash shows one), the colours one word a cell.
SimScreen picture_screen(const std::string& picture, const std::string& colours) {
    SimScreen s;
    s.width = 80;
    s.height = 30;
    s.chars.assign(2400, ' ');
    s.attrs.assign(2400, 0);
    size_t cell = 0;
    for (size_t i = 0; i < picture.size(); i++) {
        if (picture.compare(i, 2, "\r\n") == 0) {
            cell = (cell + 79) / 80 * 80;
            i++;
            continue;
        }
        if (picture.compare(i, 2, "\\\\") == 0) i++;
        if (cell < 2400) s.chars[cell++] = picture[i];
    }
    for (size_t c = 0; c < 2400 && 2 * c + 1 < colours.size(); c++)
        s.attrs[c] = (uint16_t)((unsigned char)colours[2 * c] | (unsigned char)colours[2 * c + 1] << 8);
    return s;
}

std::string differences(const SimScreen& want, const SimScreen& got) {
    std::string text;
    for (const std::string& d : sim_screen_differences(want, got)) text += d + "\n";
    return text;
}

TEST(SimScreen, StoredTextsDecodeToThePictureAndItsColours) {
    Stored stored = stored_run();
    EXPECT_EQ(stored.picture.size(), k_picture_size);
    EXPECT_EQ(md5(stored.picture), k_picture_md5);
    std::string colours = decode64(stored.colours_text);
    EXPECT_EQ(colours.size(), k_colours_size);
    EXPECT_EQ(md5(colours), k_colours_md5);

    // In the script: lines of 100 characters joined by CR LF.
    std::vector<size_t> picture_lines = line_lengths(stored.picture_text);
    ASSERT_EQ(picture_lines.size(), 33u);
    EXPECT_EQ(picture_lines.back(), 68u);
    picture_lines.pop_back();
    EXPECT_EQ(picture_lines, std::vector<size_t>(32, 100));
    EXPECT_EQ(line_lengths(stored.colours_text), std::vector<size_t>(64, 100));
}

TEST(SimScreen, StartScreenIsTheStoredPictureCellForCell) {
    Stored stored = stored_run();
    SimScreen want = picture_screen(stored.picture, decode64(stored.colours_text));
    ASSERT_EQ(stored.screen.width, 80);
    ASSERT_EQ(stored.screen.height, 30);
    EXPECT_EQ(stored.screen.chars, want.chars);
    EXPECT_EQ(stored.screen.attrs, want.attrs);
    // The main lines hold the blank glyph; the cells after row 30's text
    // stay blank and black.
    EXPECT_EQ(stored.screen.row(9), "\xBA" + std::string(11, '\xFF') + "  \x04 \x04     \xB3 \xB3 \x04 \x04" +
                                        std::string(17, ' ') + "/" + std::string(13, ' ') + std::string(19, '\xFF') +
                                        "\xBA");
    for (int x = 70; x < 80; x++) EXPECT_EQ(stored.screen.attr(x, 29), 0) << x;
}

TEST(SimScreen, DrawnScreenLooksLikeTheStoredOne) {
    Stored stored = stored_run();
    SimScreen want = picture_screen(stored.picture, decode64(stored.colours_text));

    SimSetup drawn;
    drawn.args = {"/nographic"};
    EXPECT_EQ(differences(want, start_screen(drawn)), "");

    // The drawing needs no stored text.
    drawn.wraps["base64"] = [](SimCall& call) {
        oxlinReportError(call.interp, "base64: not for drawing\r\n");
        return OXLIN_ERROR;
    };
    EXPECT_EQ(differences(want, start_screen(drawn)), "");
}

TEST(SimScreen, EchoedScriptDrawsTheSameScreens) {
    SimSetup echo;
    echo.args = {"/echo"};
    echo.echo = true;
    SimResult printed = sim_run(echo);
    ASSERT_NE(printed.output.find("sub draw_diagram"), std::string::npos);
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"/nographic"}, {"/modern", "/status"}}) {
        SimSetup own, echoed;
        own.args = echoed.args = args;
        echoed.script = printed.output;
        SimScreen a = start_screen(own), b = start_screen(echoed);
        EXPECT_EQ(a.chars, b.chars) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(a.attrs, b.attrs) << (args.empty() ? "" : args[0]);
    }
}

// Nothing moves during the first wait of the opening: the absence switch is
// the first change, 3 s after the screen stands.
TEST(SimScreen, NothingChangesBeforeTheSignalmanArrives) {
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"/nographic"}}) {
        SimSetup setup;
        setup.args = args;
        std::vector<SimRegionEvent> log;
        sim_log_regions(setup, &log);
        int polls = 0;
        uint64_t start = 0;
        setup.wraps["inkey"] = [&](SimCall& call) {
            if (polls == 0) start = clock_ticks64();
            return ++polls > 30 ? OXLIN_EXIT : call.next();
        };
        SimResult run = sim_run(setup);
        EXPECT_EQ(run.failure(), "");
        ASSERT_FALSE(log.empty());
        for (const SimRegionEvent& e : log) {
            bool drawing = e.tick <= start, arriving = e.tick == start + 3000 && e.region == "absence switch";
            EXPECT_TRUE(drawing || arriving) << e.tick << " " << e.region;
        }
        EXPECT_EQ(log.back().tick, start + 3000);
    }
}

std::string text_at(const SimScreen& s, int x, int y, int n) {
    return s.chars.substr((size_t)(y - 1) * 80 + (size_t)(x - 1), (size_t)n);
}

TEST(SimScreen, ModernDisplayHasLampsAndNoDials) {
    SimSetup modern;
    modern.args = {"/modern"};
    SimScreen s = start_screen(modern);
    EXPECT_EQ(text_at(s, 15, 23, 9), "\xDA" "1\xBF\xDA" "2\xBF\xDA" "3\xBF");
    EXPECT_EQ(text_at(s, 48, 23, 3), "11\xBF");
    EXPECT_EQ(text_at(s, 52, 23, 3), "12\xBF");
    EXPECT_EQ(text_at(s, 56, 23, 3), "13\xBF");
    EXPECT_EQ(text_at(s, 9, 27, 61), std::string(61, '\xB0'));
    for (int x = 9; x <= 69; x++) EXPECT_EQ(s.attr(x - 1, 26), 0x02) << x;
    // The lamps of 3, 11, 12 and 13 at danger: red, red, red, yellow.
    EXPECT_EQ(text_at(s, 22, 25, 1), "\x04");
    EXPECT_EQ(s.attr(21, 24), 0x0C);
    EXPECT_EQ(s.attr(56, 24), 0x0E);

    modern.args = {"/modern", "/status"};
    s = start_screen(modern);
    EXPECT_EQ(text_at(s, 9, 27, 1), "N");
    EXPECT_EQ(s.attr(8, 26), 0x07);
    EXPECT_EQ(text_at(s, 61, 27, 1), "R");
    EXPECT_EQ(s.attr(60, 26), 0x0F);
    EXPECT_EQ(text_at(s, 65, 27, 1), "N");

    // The dial display draws no tags, whatever the switches say.
    SimSetup dials;
    dials.args = {"/status", "/nographic"};
    EXPECT_EQ(text_at(start_screen(dials), 9, 27, 1), "\xB0");
}

}  // namespace
