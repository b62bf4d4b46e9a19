// A window's own picture as `xwd -id` reads it, and the X window dump files it writes.
#include "support/xwd_picture.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The header's fields, each 32 bits, most significant byte first.
enum XwdField {
    // The order is the format: a field's value here is its index in the header, so field n is read
    // at byte 4 * n.
    HeaderSize, FileVersion, PixmapFormat, PixmapDepth, PixmapWidth, PixmapHeight, XOffset, ByteOrder,
    BitmapUnit, BitmapBitOrder, BitmapPad, BitsPerPixel, BytesPerLine, VisualClass, RedMask, GreenMask,
    BlueMask, BitsPerRgb, ColormapEntries, ColourCount, WindowWidth, WindowHeight, WindowX, WindowY,
    WindowBorder, FieldCount
};
// 25 fields of 4 bytes make 100 bytes, the smallest header accepted.
constexpr std::size_t kHeaderBytes = FieldCount * 4;
constexpr std::size_t kColourBytes = 12; // pixel (32 bits), red, green, blue (16 each), flags, pad
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kVersion = 7;

// The caller makes sure that four bytes are there from at. Each goes through unsigned char, or a
// byte of 0x80 and above would be sign-extended over the others.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The mask must not be 0, or the loop would find no bit to stop at; ReadXwdPicture refuses such
// masks first. 0xFF0000 gives 16.
int LowestBit(std::uint32_t mask)
{
    int bit = 0;
    while (((mask >> bit) & 1u) == 0)
        ++bit;
    return bit;
}

} // namespace

bool RgbPicture::OneColour() const
{
    // An empty picture and one of a single pixel both count as one colour, as there is nothing to
    // compare.
    for (std::size_t i = 3; i + 2 < rgb.size(); i += 3)
        if (std::memcmp(&rgb[i], rgb.data(), 3) != 0)
            return false;
    return true;
}

RgbPicture RgbPicture::Part(int x, int y, int partWidth, int partHeight) const
{
    // On a picture 100 wide, x = -5 with a width of 20 keeps columns 0 to 14: the part shrinks and
    // does not shift. A rectangle wholly outside gives an empty 0 x 0 picture.
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    const int right = std::min(width, x + partWidth);
    const int bottom = std::min(height, y + partHeight);
    RgbPicture part;
    if (right <= left || bottom <= top)
        return part;
    part.width = right - left;
    part.height = bottom - top;
    part.rgb.reserve(std::size_t(3) * part.width * part.height);
    for (int row = top; row < bottom; ++row) {
        const auto start = rgb.begin() + (std::size_t(row) * width + left) * 3;
        part.rgb.insert(part.rgb.end(), start, start + std::size_t(3) * part.width);
    }
    return part;
}

bool ReadXwdPicture(const std::string& file, RgbPicture& picture, std::string& why)
{
    if (file.size() < kHeaderBytes) {
        why = "an X window dump of " + std::to_string(file.size()) + " bytes has no header";
        return false;
    }
    std::array<std::uint32_t, FieldCount> h{};
    for (int i = 0; i < FieldCount; ++i)
        h[i] = BigEndian32(file, std::size_t(i) * 4);
    // A header may be longer than its fields, as the window's name follows them within the size it
    // states.
    if (h[FileVersion] != kVersion || h[HeaderSize] < kHeaderBytes) {
        why = "not an X window dump of version 7 (version " + std::to_string(h[FileVersion]) + ")";
        return false;
    }
    const std::uint32_t bits = h[BitsPerPixel];
    if (h[PixmapFormat] != kZPixmap || (bits != 24 && bits != 32)) {
        why = "dumps of format " + std::to_string(h[PixmapFormat]) + " at " + std::to_string(bits) +
              " bits a pixel are not read";
        return false;
    }
    const std::uint32_t masks[3] = {h[RedMask], h[GreenMask], h[BlueMask]};
    if (masks[0] == 0 || masks[1] == 0 || masks[2] == 0) {
        why = "the dump has no colour masks (visual class " + std::to_string(h[VisualClass]) + ")";
        return false;
    }
    const std::uint64_t width = h[PixmapWidth];
    const std::uint64_t height = h[PixmapHeight];
    const std::uint64_t stride = h[BytesPerLine];
    const std::uint64_t step = bits / 8;
    // A line may be longer than its pixels (padding) but not shorter: 10 pixels of 4 bytes need at
    // least 40. The limit of 32768 a side also keeps the sizes below within int and 64 bits.
    if (width == 0 || height == 0 || width > 1u << 15 || height > 1u << 15 || width * step > stride) {
        why = "a dump of " + std::to_string(width) + "x" + std::to_string(height) + " in lines of " +
              std::to_string(stride) + " bytes";
        return false;
    }
    // The pixels come after the header and the colour table: a header of 107 bytes and 256 colours
    // put them at 107 + 256 * 12 = 3179. The sum is made in 64 bits, so large fields cannot wrap
    // past the length check.
    const std::uint64_t start = std::uint64_t(h[HeaderSize]) + std::uint64_t(h[ColourCount]) * kColourBytes;
    if (file.size() < start + stride * height) {
        why = "the dump is cut: " + std::to_string(file.size()) + " bytes for " + std::to_string(width) + "x" +
              std::to_string(height);
        return false;
    }
    const bool leastFirst = h[ByteOrder] == 0;
    int shifts[3];
    std::uint32_t spans[3];
    for (int c = 0; c < 3; ++c) {
        shifts[c] = LowestBit(masks[c]);
        // The span is the channel's largest value: a mask of 0xF800 has shift 11 and span 31.
        spans[c] = masks[c] >> shifts[c];
    }
    // The caller's picture is first touched here, after every check, so a refused dump leaves it
    // as it was.
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgb.assign(width * height * 3, 0);
    for (std::uint64_t y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const unsigned char*>(file.data() + start + y * stride);
        for (std::uint64_t x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            for (std::uint64_t b = 0; b < step; ++b) {
                const unsigned char byte = line[x * step + b];
                // Least significant first, the bytes 30 20 10 00 (hex) make 0x00102030; the other
                // order reads the same pixel from 00 10 20 30.
                pixel |= std::uint32_t(byte) << (leastFirst ? 8 * b : 8 * (step - 1 - b));
            }
            // Each channel is stretched to 0..255 whatever its width: 16 out of 31 becomes 16 *
            // 255 / 31 = 131, and 31 becomes 255.
            for (int c = 0; c < 3; ++c)
                picture.rgb[(y * width + x) * 3 + c] =
                    static_cast<unsigned char>(((pixel & masks[c]) >> shifts[c]) * 255 / spans[c]);
        }
    }
    return true;
}

bool DumpWindowPicture(unsigned long xWindow, RgbPicture& picture, std::string& why)
{
    char path[] = "/tmp/ravelund-xwd.XXXXXX";
    const int file = mkstemp(path);
    if (file < 0) {
        why = std::string("no file for the dump: ") + std::strerror(errno);
        return false;
    }
    // Only the unique name is needed here, as xwd opens the file itself through -out.
    close(file);
    const std::string id = std::to_string(xWindow);
    const char* argv[] = {"xwd", "-silent", "-id", id.c_str(), "-out", path, nullptr};
    // Its complaint about a window gone is no test's output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // posix_spawnp returns its error number instead of setting errno, hence strerror(spawned)
    // below.
    const int spawned = posix_spawnp(&child, "xwd", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The wait comes before the file is read, so that xwd has finished writing it.
    const bool ran = spawned == 0 && waitpid(child, &status, 0) == child;
    // Read whole by the stream's buffer: a picture is megabytes, which the unoptimised tests would
    // otherwise take a character at a time.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string dump = std::move(bytes).str();
    // Removed before any result is judged, so that no return below leaves the file behind.
    std::remove(path);
    // Tested first, because a failed spawn also leaves ran false and would otherwise be reported
    // as a missing window.
    if (spawned != 0) {
        why = std::string("xwd could not be run (scripts/setup.sh installs it): ") + std::strerror(spawned);
        return false;
    }
    if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "xwd -id " + id + " failed: the window is gone or not viewable";
        return false;
    }
    return ReadXwdPicture(dump, picture, why);
}
