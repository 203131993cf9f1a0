// The program entry: the stored script against its source files, the
// program's "/echo" run alone in an empty folder, and the command line as
// the script sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "incw/strings.h"
#include "interp/text/preprocess.h"
#include "interp/runner.h"
#include "platform/console.h"
#include "sim/script.h"
#include "tests/unit/interp_fixture.h"

namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A source file's text with the line ends the program stores.
std::string with_crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The sources of the script joined in the program's order; a piece the
// build makes (the stored screen) is read where the build put it.
std::string joined_sources() {
    std::string text;
    for (int i = 0; i < sim_piece_count; i++) {
        std::filesystem::path source = std::filesystem::path(KESMOOR_SIM_DIR) / sim_pieces[i].name;
        if (!std::filesystem::exists(source)) source = std::filesystem::path(KESMOOR_SIM_BUILD_DIR) / sim_pieces[i].name;
        text += with_crlf(read_file(source));
    }
    return text;
}

// What a command prints on standard output, and its exit status.
std::string run_command(const std::string& command, int* status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    *status = pclose(p);
    return out;
}

struct SimEntry : InterpTest {};

}  // namespace

TEST_F(SimEntry, StoredScriptIsTheSourcesWithCrLf) {
    char* joined = sim_join_script(sim_piece_count);
    ASSERT_TRUE(joined);
    std::string stored = joined;
    strfree(&joined);
    EXPECT_EQ(stored, joined_sources());
    const std::string start = "\r\n\r\n\r\noption expression off\r\n";
    EXPECT_EQ(stored.substr(0, start.size()), start);
    EXPECT_EQ(stored.find("\n\n"), std::string::npos);  // no LF without its CR
}

TEST_F(SimEntry, EchoOfTheProgramAloneInAnEmptyFolder) {
    // The processed sources, as the program must print them.
    char* text = strdup(joined_sources().c_str());
    ASSERT_GT(oxlinPrepareScript(&text, 1), 0);
    std::string expected = std::string(text) + "\n";
    free(text);

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kesmoor-echo-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(KESMOOR_PROGRAM, folder / "kesmoor");
    int status = -1;
    std::string out = run_command("cd '" + folder.string() + "' && ./kesmoor /eChO </dev/null", &status);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, expected);
    // Every line ends in CR LF but the last, which ends in the one LF; no
    // line ends in a blank; no hexadecimal literal is left.
    ASSERT_GE(out.size(), 2u);
    EXPECT_NE(out[out.size() - 2], '\r');
    for (size_t i = 0; i + 1 < out.size(); i++) {
        if (out[i] != '\n' || i < 2) continue;
        EXPECT_EQ(out[i - 1], '\r') << "at byte " << i;
        EXPECT_NE(out[i - 2], ' ') << "at byte " << i;
    }
    EXPECT_EQ(out.find("0xff"), std::string::npos);
}

TEST_F(SimEntry, ScriptSeesTheProgramPathAndItsWords) {
    std::vector<std::string> words = {"/usr/bin/kesmoor", "one", "two", "3", "four", "/five",
                                      "six",              "7",   "8",   "9", "the tenth"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    console_test_begin(80, 30, false);
    int code = -1;
    int exit_code = oxlinRunMain("puts \"$argc|$argv0|$argv(0)|$argv(1)|$argv(10)\"", (int)argv.size(), argv.data(),
                                 oxlinRegisterCoreCommands, false, &code);
    std::string out = console_test_take_output();
    console_test_end();
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, "11|/usr/bin/kesmoor|/usr/bin/kesmoor|one|the tenth\r\n");
}

TEST_F(SimEntry, RunGivesTheEvaluationsCodeButExitsZero) {
    struct Case {
        const char* script;
        int code;
    } cases[] = {{"set x 1", 0}, {"die", 5}, {"exit 7", 5}, {"nosuchcommand", 1}};
    _opt_verbose = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        char* argv[] = {(char*)"kesmoor"};
        int code = -1;
        console_test_begin(80, 30, false);
        int exit_code = oxlinRunMain(c.script, 1, argv, [](OxlinInterp* interp, int leave_out_exit) {
            int failed = oxlinRegisterCoreCommands(interp, leave_out_exit);
            _opt_autoexec = 0;
            return failed;
        }, false, &code);
        console_test_end();
        EXPECT_EQ(exit_code, 0);
        EXPECT_EQ(code, c.code);
    }
    _opt_verbose = 1;
}
