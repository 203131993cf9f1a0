#include "platform/wavfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/wavfile_test.h"

namespace {

bool parse(const std::string& image, WavSound* w) { return wav_parse(image.data(), image.size(), w); }

TEST(WavFile, ReadsPcmFormats) {
    struct Case {
        uint32_t channels, rate, bits;
    } cases[] = {{1, 8000, 8}, {2, 44100, 16}, {1, 11025, 16}, {2, 22050, 8}, {1, 7, 16}};
    for (const Case& c : cases) {
        std::string samples(4 * c.channels * c.bits / 8, 'x');
        std::string image = wav_image(c.channels, c.rate, c.bits, samples);
        WavSound w;
        ASSERT_TRUE(parse(image, &w)) << c.channels << " " << c.rate << " " << c.bits;
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.rate, c.rate);
        EXPECT_EQ(w.bits, c.bits);
        EXPECT_EQ(w.frame_bytes, c.channels * c.bits / 8);
        EXPECT_EQ(w.bytes, samples.size());
        EXPECT_EQ(w.data, (const uint8_t*)image.data() + image.size() - samples.size());
    }
}

TEST(WavFile, SkipsOtherChunksWithTheirPadding) {
    // An odd-sized chunk before the data is padded to an even length.
    std::string image = wav_riff(wav_chunk("fmt ", wav_format(1, 1, 8000, 16)) + wav_chunk("LIST", "abc") +
                                 wav_chunk("data", "\x01\x02\x03\x04"));
    WavSound w;
    ASSERT_TRUE(parse(image, &w));
    EXPECT_EQ(w.bytes, 4u);
    EXPECT_EQ(w.data[0], 1);
    // A trailing chunk cut short after the data does not matter.
    std::string tail = image + "LIST" + std::string("\x40\0\0\0", 4) + "ab";
    ASSERT_TRUE(parse(tail, &w));
    EXPECT_EQ(w.bytes, 4u);
}

TEST(WavFile, ExtensibleFormatWithPcmSamples) {
    std::string f = wav_format(0xFFFE, 2, 48000, 16);
    put16(f, 22);       // the extension's size
    put16(f, 16);       // valid bits
    put32(f, 3);        // channel mask
    put16(f, 1);        // the sub-format: PCM
    f += std::string(14, '\x11');
    WavSound w;
    EXPECT_TRUE(parse(wav_riff(wav_chunk("fmt ", f) + wav_chunk("data", std::string(8, 0))), &w));
    f[24] = 3;  // floating-point samples
    EXPECT_FALSE(parse(wav_riff(wav_chunk("fmt ", f) + wav_chunk("data", std::string(8, 0))), &w));
}

TEST(WavFile, DropsAPartialFrameAtTheEnd) {
    WavSound w;
    ASSERT_TRUE(parse(wav_image(2, 8000, 16, std::string(10, 0)), &w));
    EXPECT_EQ(w.bytes, 8u);
    // An empty sound is a sound: it plays nothing.
    ASSERT_TRUE(parse(wav_image(1, 8000, 8, ""), &w));
    EXPECT_EQ(w.bytes, 0u);
}

TEST(WavFile, RefusesWhatCannotBePlayed) {
    std::string data = wav_chunk("data", std::string(8, 0));
    std::string bad_align = wav_format(1, 2, 8000, 16);
    bad_align[12] = 3;
    std::string short_fmt = wav_format(1, 1, 8000, 16).substr(0, 14);
    const std::string cases[] = {
        "",
        "RIFF",
        "RIFX" + wav_image(1, 8000, 16, "ab").substr(4),
        wav_image(1, 8000, 16, "ab").replace(8, 4, "AVI "),
        wav_riff(data),                                                      // no format
        wav_riff(wav_chunk("fmt ", wav_format(1, 1, 8000, 16))),            // no data
        wav_riff(data + wav_chunk("fmt ", wav_format(1, 1, 8000, 16))),     // data before the format
        wav_riff(wav_chunk("fmt ", wav_format(3, 1, 8000, 32)) + data),     // floating point
        wav_riff(wav_chunk("fmt ", wav_format(2, 1, 8000, 4)) + data),      // ADPCM
        wav_riff(wav_chunk("fmt ", wav_format(1, 1, 8000, 24)) + data),     // 24 bits
        wav_riff(wav_chunk("fmt ", wav_format(1, 3, 8000, 16)) + data),     // three channels
        wav_riff(wav_chunk("fmt ", wav_format(1, 0, 8000, 16)) + data),     // no channel
        wav_riff(wav_chunk("fmt ", wav_format(1, 1, 0, 16)) + data),        // rate 0
        wav_riff(wav_chunk("fmt ", bad_align) + data),
        wav_riff(wav_chunk("fmt ", short_fmt) + data),
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        WavSound w;
        EXPECT_FALSE(parse(cases[i], &w)) << "case " << i;
    }
    WavSound w;
    EXPECT_FALSE(wav_parse(nullptr, 100, &w));
}

TEST(WavFile, RefusesEveryTruncation) {
    std::string image = wav_image(2, 22050, 16, std::string(64, '\x55'));
    WavSound w;
    for (size_t n = 0; n < image.size(); n++) {
        // A copy of exactly n bytes, so a read past them shows under the sanitizer.
        std::vector<char> cut(image.begin(), image.begin() + (ptrdiff_t)n);
        EXPECT_FALSE(wav_parse(cut.data(), n, &w)) << n << " bytes";
    }
    EXPECT_TRUE(parse(image, &w));
}

TEST(WavFile, ChunkSizesThatRunPastTheImage) {
    std::string image = wav_image(1, 8000, 16, std::string(16, 0));
    WavSound w;
    // The data chunk claims more than there is.
    std::string big = image;
    big[40] = (char)0xFF;
    big[41] = (char)0xFF;
    big[42] = (char)0xFF;
    big[43] = (char)0xFF;
    EXPECT_FALSE(parse(big, &w));
    // The RIFF size ends before the data: the data is outside the image.
    std::string small = image;
    small[4] = 20;
    EXPECT_FALSE(parse(small, &w));
    // A RIFF size larger than the bytes present: the chunks that are there count.
    std::string larger = image;
    larger[5] = 0x10;
    EXPECT_TRUE(parse(larger, &w));
    // A format chunk whose size runs past the end.
    std::string fmt = wav_riff(wav_chunk("fmt ", wav_format(1, 1, 8000, 16)));
    fmt[16] = 100;
    EXPECT_FALSE(parse(fmt, &w));
}

}  // namespace
