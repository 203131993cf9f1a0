/*
 * Tests the sound layer two ways. With KESMOOR_SOUND_TEST set to "record:PATH", each play, stop
 * and tone request is appended to that file as a line and answered as the device would answer it.
 * The in-process fake started by sound_test_begin answers first and keeps requests out of that
 * file. SoundRecord gives each test a scratch folder and the variable, and SoundCommands adds an
 * interpreter on a fake clock whose play_wav, stop_wav and beep handlers are called directly. The
 * last tests use the fake to check the tone range, the bell written when a tone is refused, and
 * that an image is read only up to its given size.
 */
#include "platform/sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/register.h"
#include "commands/system/system.h"
#include "incw/encodings.h"
#include "incw/winsys.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "tests/unit/wavfile_test.h"

namespace {

// A null text from EncodeString64 gives ""; the encoded text is freed after it is copied.
std::string base64(const std::string& bytes) {
    char* text = nullptr;
    EncodeString64(bytes.data(), &text, (int)bytes.size(), 0, 0);
    std::string s = text ? text : "";
    free(text);
    return s;
}

// A file that cannot be opened gives "", which is what requests() returns when nothing was
// recorded.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The environment's recording mode, into a scratch folder.
struct SoundRecord : testing::Test {
    std::string dir;
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array and not a
        // literal.
        char tmpl[] = "/tmp/kesmoor-sound-XXXXXX";
        dir = mkdtemp(tmpl);
        // The value always overwrites, so a value left over from an earlier test cannot point at
        // another folder.
        setenv("KESMOOR_SOUND_TEST", ("record:" + dir + "/requests.txt").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KESMOOR_SOUND_TEST");
        // Removes the folder with everything made in it, requests.txt included.
        std::string cleanup = "rm -rf " + dir;
        if (system(cleanup.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
    }
    std::string path(const char* name) { return dir + "/" + name; }
    void make(const char* name, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of the statement, before any play
        // reads the file.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string requests() { return read_all(path("requests.txt")); }
};

TEST_F(SoundRecord, RequestsAreLinesAndPlaysAreAnsweredAsByTheDevice) {
    // One channel, 8000 Hz, 16 bits, 800 data bytes: with its 44-byte header the image is 844
    // bytes, the number in the image lines.
    std::string good = wav_image(1, 8000, 16, std::string(800, 0));
    make("bell.wav", good);
    make("junk.wav", "RIFF....WAVEjunk");
    EXPECT_TRUE(sound_play_file(path("bell.wav").c_str(), false));
    EXPECT_TRUE(sound_play_file(path("bell.wav").c_str(), true));
    // Failed requests are still logged: a file line carries the path as given and an image line
    // the size passed, so junk, missing, the folder and the 30-byte cut all appear although they
    // return false.
    EXPECT_FALSE(sound_play_file(path("junk.wav").c_str(), false));
    EXPECT_FALSE(sound_play_file(path("missing.wav").c_str(), false));
    EXPECT_FALSE(sound_play_file(dir.c_str(), false));  // a folder is no sound
    EXPECT_TRUE(sound_play_image(good.data(), good.size(), false));
    EXPECT_TRUE(sound_play_image(good.data(), good.size(), true));
    EXPECT_FALSE(sound_play_image(good.data(), 30, false));  // cut short
    sound_stop();
    EXPECT_TRUE(sound_tone(700, 200));
    std::string d = dir + "/";
    EXPECT_EQ(requests(), "file " + d + "bell.wav\n" + "file-loop " + d + "bell.wav\n" + "file " + d +
                              "junk.wav\n" + "file " + d + "missing.wav\n" + "file " + dir + "\n" +
                              "image 844\nimage-loop 844\nimage 30\nstop\ntone 700 200\n");
}

TEST_F(SoundRecord, TheInProcessFakeComesFirst) {
    // While the fake is active nothing reaches the recording file, so requests() stays "".
    sound_test_begin(false);
    EXPECT_FALSE(sound_play_file("x.wav", false));
    sound_test_end();
    EXPECT_EQ(requests(), "");
}

// The commands through an interpreter, recorded by the environment.
struct SoundCommands : SoundRecord {
    OxlinInterp in;
    void SetUp() override {
        SoundRecord::SetUp();
        memset(&in, 0, sizeof in);
        oxlinInitInterp(&in);
        oxlinRegisterCoreCommands(&in, 1);
        // Cleared for the test and set back to 1 in TearDown.
        _opt_autoexec = 0;
        // The clock starts at 0 so that a beep's duration shows as a tick difference.
        clock_fake_begin(0, 0);
    }
    void TearDown() override {
        oxlinFreeInterp(&in);
        _opt_autoexec = 1;
        clock_fake_end();
        SoundRecord::TearDown();
    }
    std::string result() { return in.result ? in.result : ""; }
    // The words are taken by value so data() gives writable buffers that outlive the handler call;
    // an unknown command gives -1.
    int run(std::vector<std::string> words) {
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        OxlinCmdCall cmd;
        if (!oxlinLookupCommand(&in, argv[0], &cmd)) return -1;
        return cmd.handler(&in, (int)argv.size(), argv.data(), cmd.privdata);
    }
};

TEST_F(SoundCommands, PlayWavFromAFileAndStop) {
    make("ding.wav", wav_image(2, 22050, 16, std::string(400, 0)));
    EXPECT_EQ(run({"play_wav", path("ding.wav")}), OXLIN_OK);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(run({"play_wav", path("ding.wav"), "-LOOP"}), OXLIN_OK);
    EXPECT_EQ(result(), "1");
    // The relative name is logged as given, not joined to the folder, and the answer is "0".
    EXPECT_EQ(run({"play_wav", "missing.wav"}), OXLIN_OK);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(run({"stop_wav"}), OXLIN_OK);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(requests(), "file " + path("ding.wav") + "\nfile-loop " + path("ding.wav") +
                              "\nfile missing.wav\nstop\n");
    // With no file word the handler returns OXLIN_STOP.
    EXPECT_EQ(run({"play_wav"}), OXLIN_STOP);  // a wrong word count
}

TEST_F(SoundCommands, PlayWavFromAVariable) {
    std::string image = wav_image(1, 8000, 8, std::string(100, '\x80'));
    oxlinSetVar(&in, "snd", base64(image).c_str(), -1);
    // "-" stands for the file and -var names a variable that holds the image in base64; the option
    // words match in any case (-loop, -VAR, -LOOP).
    EXPECT_EQ(run({"play_wav", "-", "-var", "snd", "-loop"}), OXLIN_OK);
    EXPECT_EQ(result(), "1");
    // Decoded bytes that are no WAV sound: played and refused.
    oxlinSetVar(&in, "other", base64("not a sound at all").c_str(), -1);
    EXPECT_EQ(run({"play_wav", "-", "-VAR", "other"}), OXLIN_OK);
    EXPECT_EQ(result(), "0");
    // "not a sound at all" has 18 characters, so the decoded image logged is 18 bytes.
    EXPECT_EQ(requests(), "image-loop " + std::to_string(image.size()) + "\nimage 18\n");
}

TEST_F(SoundCommands, PlayWavVariableErrors) {
    // None of these three errors reaches the device: undecodable contents, a missing variable and
    // an array variable.
    oxlinSetVar(&in, "snd", "!!!! ???? ****", -1);  // nothing of the base64 alphabet
    EXPECT_EQ(run({"play_wav", "-", "-var", "snd"}), OXLIN_ERROR);
    const char* msg = oxlinGetVar(&in, "::errorMsg", 0)->val;
    EXPECT_STREQ(msg, "play_wav: Invalid variable contents 'snd'\r\n");
    EXPECT_EQ(run({"play_wav", "-", "-var", "nothing"}), OXLIN_ERROR);
    EXPECT_STREQ(oxlinGetVar(&in, "::errorMsg", 0)->val, "play_wav: Invalid variable 'nothing'\r\n");
    oxlinSetVar(&in, "arr", "", -1);
    oxlinSetVarKind(&in, "arr", OXLIN_VAR_ARRAY);
    EXPECT_EQ(run({"play_wav", "-", "-var", "arr"}), OXLIN_ERROR);
    EXPECT_STREQ(oxlinGetVar(&in, "::errorMsg", 0)->val, "play_wav: Invalid variable 'arr'\r\n");
    EXPECT_EQ(requests(), "");
}

// Defaults are 700 Hz for 200 ms and "-" keeps a default: 200, then +500 to 700, then +200 to 900;
// the negative frequency and the negative duration each add nothing and log nothing.
TEST_F(SoundCommands, BeepDefaultsAndTakesItsTimeOnTheClock) {
    uint64_t t0 = clock_ticks64();
    EXPECT_EQ(run({"beep"}), OXLIN_OK);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(clock_ticks64() - t0, 200u);
    EXPECT_EQ(run({"beep", "-", "500"}), OXLIN_OK);
    EXPECT_EQ(clock_ticks64() - t0, 700u);
    EXPECT_EQ(run({"beep", "440", "-"}), OXLIN_OK);
    // A negative frequency is 0, which no tone has: nothing sounds and no time passes.
    EXPECT_EQ(run({"beep", "-5", "1000"}), OXLIN_OK);
    EXPECT_EQ(run({"beep", "1000", "-30"}), OXLIN_OK);
    EXPECT_EQ(clock_ticks64() - t0, 900u);
    EXPECT_EQ(requests(), "tone 700 200\ntone 700 500\ntone 440 200\n");
}

TEST(Sound, FakeRecordsTonesAndTheBellStandsInForARefusedOne) {
    clock_fake_begin(0, 0);
    console_test_begin(80, 25, true);
    console_test_take_output();
    sound_test_begin(true);
    // 880 Hz is accepted; 36 and 32768 Hz return 0 and are not recorded.
    EXPECT_EQ(Beep(880, 50), 1);
    EXPECT_EQ(Beep(36, 50), 0);
    EXPECT_EQ(Beep(32768, 50), 0);
    ASSERT_EQ(sound_test_requests().size(), 1u);
    EXPECT_EQ(sound_test_requests()[0].kind, SoundRequest::tone);
    EXPECT_EQ(sound_test_requests()[0].frequency, 880u);
    EXPECT_EQ(sound_test_requests()[0].ms, 50u);
    EXPECT_EQ(console_test_take_output().find('\a'), std::string::npos);
    sound_test_end();
    sound_test_begin(false);
    // With the fake refusing, Beep still returns 1 and writes '\a'; the clock reads 150, 50 from
    // the 880 Hz tone and 100 from this one.
    EXPECT_EQ(Beep(700, 100), 1);
    EXPECT_NE(console_test_take_output().find('\a'), std::string::npos);
    EXPECT_EQ(clock_ticks64(), 150u);
    sound_test_end();
    console_test_end();
    clock_fake_end();
}

TEST(Sound, PlayWavImageReadsNoMoreThanItsSize) {
    sound_test_begin(true);
    std::string image = wav_image(1, 8000, 16, std::string(64, 0));
    // A header that claims more than the bytes given: the size passed counts.
    image[4] = (char)0xF0;
    EXPECT_EQ(PlayWavImage(image.data(), (uint32_t)image.size(), 1), 1);
    // A null image with size 0 is recorded as a stop and returns 0.
    EXPECT_EQ(PlayWavImage(nullptr, 0, 0), 0);
    auto& r = sound_test_requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].size, image.size());
    EXPECT_TRUE(r[0].loop);
    EXPECT_EQ(r[1].kind, SoundRequest::stop);
    sound_test_end();
}

}  // namespace
