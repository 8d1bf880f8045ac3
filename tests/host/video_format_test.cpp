/*
 * Checks the text work around ffmpeg: what a user types becomes a command line, and what ffmpeg
 * prints becomes a single message. splitWords() yields words like those a VideoRequest carries as
 * extra arguments, and videoKindOf() yields the kind that steers codecs, muxer and sound in
 * ffmpegCommand(). encoderMessage() handles the way back, from ffmpeg's error output to one line.
 * The tests share no state and compare only words and strings, so they need neither media files
 * nor a run of ffmpeg.
 */
#include "host/video_format.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/video_writer.h"
#include "hosting/host_errors.h"

namespace zv::host {
namespace {

TEST(SplitWords, SplitsAsAShellWouldWithoutExpandingAnything) {
    // Single quotes keep everything literally. Inside double quotes a backslash vanishes only
    // before a quote or another backslash, so \n stays two characters. Outside quotes it makes the
    // next character plain. Touching pieces join, so x''y is one word, while a lone pair of quotes
    // is an empty word and not nothing.
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"  -crf   18\t-preset slow ", {"-crf", "18", "-preset", "slow"}},
        {"-metadata 'title=A $HOME `song`'", {"-metadata", "title=A $HOME `song`"}},
        {R"(-metadata "title=\"Q\" \\ \n")", {"-metadata", R"(title="Q" \ \n)"}},
        {R"(a\ b c\'d)", {"a b", "c'd"}},
        {R"(x''y "" '')", {"xy", "", ""}},
        {"; rm -rf /", {";", "rm", "-rf", "/"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitWords(c.text), c.words) << c.text;
    }
    // In the third text the backslash takes the last quote as a character, so the string never
    // closes. Unclosed quotes are the user's mistake, hence UsageError.
    for (const char* unclosed : {"'a", "\"a", R"("a\")"}) {
        EXPECT_THROW(splitWords(unclosed), UsageError) << unclosed;
    }
}

TEST(VideoKind, ComesFromTheNameInAnyCase) {
    EXPECT_EQ(videoKindOf("a/clip.MP4"), VideoKind::Mp4);
    EXPECT_EQ(videoKindOf("clip.mov"), VideoKind::Mov);
    EXPECT_EQ(videoKindOf("clip.webm"), VideoKind::Webm);
    EXPECT_EQ(videoKindOf("clip.mkv"), VideoKind::Mkv);
    EXPECT_EQ(videoKindOf("p.gif"), VideoKind::Gif);
    EXPECT_EQ(videoKindOf("p.png"), VideoKind::Apng);
    EXPECT_EQ(videoKindOf("p.apng"), VideoKind::Apng);
    // An unknown extension, and a name that merely spells one without a dot, give no kind at all.
    EXPECT_FALSE(videoKindOf("clip.avi"));
    EXPECT_FALSE(videoKindOf("mp4"));
}

// Gives end() when the word is absent. Callers that add 1 to reach an option's value rely on the
// option being there with a word behind it.
std::vector<std::string>::const_iterator find(const std::vector<std::string>& words,
                                              const std::string& word) {
    return std::find(words.begin(), words.end(), word);
}

TEST(FfmpegCommand, FramesOnStandardInputSoundFromTheFileUserOptionsLast) {
    VideoRequest request;
    // Starts with a dash like an option and has a colon, before which ffmpeg would look for a
    // protocol name. The file: prefix expected below settles both.
    request.file = "-odd:name.webm";
    request.kind = VideoKind::Webm;
    request.width = 320;
    request.height = 180;
    // The rate stays a fraction all the way. Written as 29.97 it would be slightly off and drift
    // over a long clip.
    request.fps = {30000, 1001};
    request.audio = "song one.flac";
    request.audioStart = 12.5;
    // Default number formatting would print this as 1e-05. The command must hold plain decimals,
    // 0.000010.
    request.seconds = 1e-5;
    request.extraArguments = {"-crf", "20"};
    const std::vector<std::string> words = ffmpegCommand(request);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front(), "ffmpeg");
    // ffmpeg applies options to the next -i, so these must stand together and before it. Raw video
    // has no header, which is why format, size and rate must all be spelled out.
    const std::vector<std::string> input{"-f",          "rawvideo", "-pixel_format", "bgr0",
                                         "-video_size", "320x180",  "-framerate",    "30000/1001",
                                         "-i",          "pipe:0"};
    EXPECT_TRUE(std::search(words.begin(), words.end(), input.begin(), input.end()) != words.end());
    // Placed before -i, the start and length limit what is read from the song and not what is
    // written.
    const std::vector<std::string> sound{"-ss",      "12.500000", "-t",
                                         "0.000010", "-i",        "song one.flac"};
    EXPECT_TRUE(std::search(words.begin(), words.end(), sound.begin(), sound.end()) != words.end());
    // Ours first, so the user's -crf wins; the file name cannot pass for an option.
    EXPECT_LT(find(words, "31"), find(words, "20"));
    EXPECT_EQ(*(find(words, "-c:v") + 1), "libvpx-vp9");
    EXPECT_EQ(*(find(words, "-c:a") + 1), "libopus");
    EXPECT_EQ(words.back(), "file:-odd:name.webm");

    // A preview has no sound and takes no user options.
    request.kind = VideoKind::Gif;
    request.extraArguments.clear();
    const std::vector<std::string> preview = ffmpegCommand(request);
    EXPECT_EQ(find(preview, "song one.flac"), preview.end());
    // The muxer named last is the output's.
    EXPECT_EQ(*std::find(preview.rbegin(), preview.rend(), "-f").base(), "gif");
}

TEST(EncoderMessage, OneLineWithoutAddresses) {
    // Bracketed tags with an address go, even two in a row, while [value] in the text stays. Lines
    // are joined with "; ", and carriage returns, blank lines and trailing spaces disappear.
    EXPECT_EQ(encoderMessage("[libx264 @ 0x55d3a27d2800] [Eval @ 0x7fff0e99edb0] Unable to parse "
                             "option value \"x\"\n"
                             "[libx264 @ 0x55d3a27d2800] Error setting option crf to value x.\r\n"
                             "\nError initializing output stream 0:0 -- bad [value] \n"),
              "Unable to parse option value \"x\"; Error setting option crf to value x.; Error "
              "initializing output stream 0:0 -- bad [value]");
    // This tag holds no address, so it is kept.
    EXPECT_EQ(encoderMessage("[out#0/mp4] No space left on device"),
              "[out#0/mp4] No space left on device");
    EXPECT_EQ(encoderMessage(""), "");
}

}  // namespace
}  // namespace zv::host
