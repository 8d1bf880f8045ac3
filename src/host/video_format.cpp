/*
 * Turns a video request into the ffmpeg command line that encodes it. The file name's ending picks
 * a kind, and the kind decides the codecs, the muxer, whether sound is taken in and whether the
 * sides must be even. ffmpegCommand puts the words in the order ffmpeg needs: picture input, audio
 * input, output settings, the user's own words, output file. splitWords cuts an option text into
 * such words.
 */
#include "host/video_format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "hosting/host_errors.h"

namespace zv::host {
namespace {

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Seconds as ffmpeg reads them, to the microsecond, so no float text like 1e-05 reaches it.
std::string secondsText(double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

// The muxer and the encoders with their settings for each kind.
std::vector<std::string> encoding(VideoKind kind) {
    switch (kind) {
        case VideoKind::Mp4:
            return {"-c:v", "libx264", "-pix_fmt",  "yuv420p",    "-c:a", "aac",
                    "-b:a", "192k",    "-movflags", "+faststart", "-f",   "mp4"};
        case VideoKind::Mov:
            return {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a",
                    "aac",  "-b:a",    "192k",     "-f",      "mov"};
        case VideoKind::Webm:
            // Constant quality: VP9's default bit rate is far too low for sharp bars.
            return {"-c:v",    "libvpx-vp9", "-pix_fmt", "yuv420p", "-crf", "31",   "-b:v", "0",
                    "-row-mt", "1",          "-c:a",     "libopus", "-b:a", "160k", "-f",   "webm"};
        case VideoKind::Mkv:
            // Keeps the bgr0 layout in which the frames arrive, so no conversion loses colour.
            return {"-c:v", "ffv1", "-pix_fmt", "bgr0", "-c:a", "flac", "-f", "matroska"};
        case VideoKind::Gif:
            // One palette made for the whole clip keeps the few colours of a visualisation
            // exact; dithering would only speckle flat bars.
            return {"-filter_complex",
                    "split[a][b];[a]palettegen=stats_mode=full[p];[b][p]"
                    "paletteuse=dither=none",
                    "-loop",
                    "0",
                    "-f",
                    "gif"};
        case VideoKind::Apng:
            // The zero after -plays repeats the animation without end, as the zero after -loop
            // does for a GIF.
            return {"-pix_fmt", "rgb24", "-plays", "0", "-f", "apng"};
    }
    // Reached only by a value outside the enumerators; the command then gets no settings.
    return {};
}

}  // namespace

std::optional<VideoKind> videoKindOf(const std::filesystem::path& file) {
    // Only the part from the last dot counts: "a.b.MP4" gives ".mp4", while a file named just
    // ".mp4" has no extension and so no kind.
    const std::string extension = lowerCase(file.extension().string());
    if (extension == ".mp4")
        return VideoKind::Mp4;
    if (extension == ".mov")
        return VideoKind::Mov;
    if (extension == ".webm")
        return VideoKind::Webm;
    if (extension == ".mkv")
        return VideoKind::Mkv;
    if (extension == ".gif")
        return VideoKind::Gif;
    if (extension == ".png" || extension == ".apng")
        return VideoKind::Apng;
    return std::nullopt;
}

bool isPreview(VideoKind kind) {
    return kind == VideoKind::Gif || kind == VideoKind::Apng;
}

// These are the kinds that encoding() gives yuv420p, with one colour sample for each 2 x 2 pixels;
// the two functions must change together.
bool needsEvenSides(VideoKind kind) {
    return kind == VideoKind::Mp4 || kind == VideoKind::Mov || kind == VideoKind::Webm;
}

std::vector<std::string> ffmpegCommand(const VideoRequest& request) {
    // Raw video has no header, so its pixel format, size and rate must be stated before the -i
    // they describe. Standard input carries the frames, hence -nostdin, which stops ffmpeg from
    // reading it for commands; -y overwrites an existing file without asking.
    std::vector<std::string> words{
        "ffmpeg",
        "-hide_banner",
        "-nostdin",
        "-loglevel",
        "error",
        "-y",
        "-f",
        "rawvideo",
        "-pixel_format",
        "bgr0",
        "-video_size",
        std::to_string(request.width) + "x" + std::to_string(request.height),
        "-framerate",
        request.fps.text(),
        "-i",
        "pipe:0"};
    const bool sound = request.audio && !isPreview(request.kind);
    if (sound) {
        // Placed before the audio's -i, -ss and -t limit what is read from that file, not the
        // output.
        words.insert(words.end(), {"-ss", secondsText(request.audioStart)});
        if (request.seconds) {
            words.insert(words.end(), {"-t", secondsText(*request.seconds)});
        }
        // The explicit maps take the picture from the pipe and the sound from the file, so cover
        // art inside an audio file cannot be picked as the video.
        words.insert(words.end(),
                     {"-i", request.audio->string(), "-map", "0:v:0", "-map", "1:a:0"});
    }
    if (sound && request.seconds) {
        // A render that runs past the end of the file gets silence to the end of its pictures.
        words.insert(words.end(), {"-af", "apad=whole_dur=" + secondsText(*request.seconds)});
    }
    const std::vector<std::string> settings = encoding(request.kind);
    words.insert(words.end(), settings.begin(), settings.end());
    words.insert(words.end(), request.extraArguments.begin(), request.extraArguments.end());
    // "file:" keeps a name that starts with a dash or holds a colon a plain file name.
    words.push_back("file:" + request.file.string());
    return words;
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word being empty, so that a quoted empty string still counts: -x '' y gives
    // three words, the second one empty.
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash at the very end has nothing to escape and is kept as an ordinary character.
        const bool escapes = i + 1 < text.size() && c == '\\';
        if (quote == '\'') {
            if (c == '\'') {
                quote = 0;
            } else {
                word += c;
            }
        } else if (quote == '"') {
            if (c == '"') {
                quote = 0;
            } else if (escapes && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                // Steps over the escaped character, so that an escaped quote does not close the
                // string.
                word += text[++i];
            } else {
                word += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            inWord = true;
            if (c == '\'' || c == '"') {
                // A quote does not end the word it stands in: a"b c"d becomes the single word ab
                // cd.
                quote = c;
            } else if (escapes) {
                word += text[++i];
            } else {
                word += c;
            }
        }
    }
    if (quote != 0) {
        throw UsageError("--video-args has an unclosed " + std::string(1, quote) +
                         " quote: " + std::string(text));
    }
    // The last word has no blank after it to push it.
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

}  // namespace zv::host
