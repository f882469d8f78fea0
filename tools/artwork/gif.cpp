/*
 * Turns a list of cairo images into one endlessly looping GIF. The pixels of all frames are read
 * first, because a single palette is chosen for the whole animation; each frame is then mapped to
 * palette indices, LZW-packed and appended to a string that is written to disk at the end. Index 0
 * is kept for transparent pixels throughout, so palette entry n is stored as index n + 1.
 */
#include "gif.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>

namespace artwork {
namespace {

constexpr int kTransparentIndex = 0;
constexpr int kPaletteColours = 255;  // entries 1..255; entry 0 is the transparent one

struct Colour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

// The frames before quantising: each pixel's colour and whether it is shown at all.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::vector<Colour>> colours;  // per frame, row by row
  std::vector<std::vector<bool>> opaque;     // per frame
};

// Needs at least one frame, since the first one sets the size that the others must match.
Pixels ReadFrames(const std::vector<GifFrame>& frames) {
  Pixels pixels;
  pixels.width = cairo_image_surface_get_width(frames.front().image);
  pixels.height = cairo_image_surface_get_height(frames.front().image);
  for (const GifFrame& frame : frames) {
    // Cairo may still hold pending drawing; flushing is required before the pixels are read
    // directly.
    cairo_surface_flush(frame.image);
    if (cairo_image_surface_get_width(frame.image) != pixels.width ||
        cairo_image_surface_get_height(frame.image) != pixels.height) {
      throw std::runtime_error("GIF frames differ in size");
    }
    // Rows are stepped by the stride in bytes, which may be larger than four times the width.
    const unsigned char* data = cairo_image_surface_get_data(frame.image);
    const int stride = cairo_image_surface_get_stride(frame.image);
    std::vector<Colour> colours;
    std::vector<bool> opaque;
    for (int y = 0; y < pixels.height; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      for (int x = 0; x < pixels.width; ++x) {
        const uint32_t argb = row[x];
        const uint32_t alpha = argb >> 24;
        // Cairo keeps colour premultiplied by alpha; a GIF pixel is either off or fully on.
        const auto channel = [alpha](uint32_t premultiplied) {
          // Undoes the premultiplying with rounding: alpha 128 and a stored 64 give (64 * 255 +
          // 64) / 128 = 128. The lower bound of 1 avoids dividing by zero on fully transparent
          // pixels.
          return static_cast<uint8_t>(std::min<uint32_t>(
              255, (premultiplied * 255 + alpha / 2) / std::max<uint32_t>(alpha, 1)));
        };
        opaque.push_back(alpha >= 128);
        colours.push_back(
            {channel((argb >> 16) & 0xFF), channel((argb >> 8) & 0xFF), channel(argb & 0xFF)});
      }
    }
    pixels.colours.push_back(std::move(colours));
    pixels.opaque.push_back(std::move(opaque));
  }
  return pixels;
}

// One colour of the histogram: how often it occurs among the opaque pixels.
struct Bin {
  Colour colour;
  uint64_t count;
};

int Channel(const Colour& c, int axis) {
  return axis == 0 ? c.r : axis == 1 ? c.g : c.b;
}

// Median cut: the box with the widest colour range is split at the median of its pixels
// along that range until there are enough boxes; each box gives its mean colour.
std::vector<Colour> MedianCutPalette(const Pixels& pixels) {
  // Keyed by the colour as 0xRRGGBB, so equal colours from all frames are counted together and the
  // bins come out in a fixed order.
  std::map<uint32_t, uint64_t> histogram;
  for (size_t f = 0; f < pixels.colours.size(); ++f) {
    for (size_t i = 0; i < pixels.colours[f].size(); ++i) {
      if (pixels.opaque[f][i]) {
        const Colour& c = pixels.colours[f][i];
        ++histogram[(uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b];
      }
    }
  }
  std::vector<Bin> bins;
  for (const auto& [key, count] : histogram) {
    bins.push_back({{static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 8),
                     static_cast<uint8_t>(key)},
                    count});
  }
  // A half-open range of `bins`; the boxes never overlap and together cover all bins.
  struct Box {
    size_t begin;
    size_t end;
  };
  // Returns the channel with the largest spread and hands the spread back in `range`. On a tie the
  // earlier channel wins, red before green before blue.
  const auto widest_axis = [&bins](const Box& box, int& range) {
    int best_axis = 0;
    range = -1;
    for (int axis = 0; axis < 3; ++axis) {
      int low = 255;
      int high = 0;
      for (size_t i = box.begin; i < box.end; ++i) {
        low = std::min(low, Channel(bins[i].colour, axis));
        high = std::max(high, Channel(bins[i].colour, axis));
      }
      if (high - low > range) {
        range = high - low;
        best_axis = axis;
      }
    }
    return best_axis;
  };
  std::vector<Box> boxes;
  // Without any opaque pixel there is no box, the loop below stops at once and the palette stays
  // empty.
  if (!bins.empty()) {
    boxes.push_back({0, bins.size()});
  }
  while (boxes.size() < static_cast<size_t>(kPaletteColours)) {
    // One past the last box means that none has been chosen.
    size_t chosen = boxes.size();
    int chosen_range = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
      int range = 0;
      widest_axis(boxes[b], range);
      if (boxes[b].end - boxes[b].begin > 1 && range > chosen_range) {
        chosen = b;
        chosen_range = range;
      }
    }
    if (chosen == boxes.size()) {
      break;  // every box holds a single colour
    }
    Box box = boxes[chosen];
    int range = 0;
    const int axis = widest_axis(box, range);
    // Sorting stays within the chosen box, so the ranges of the other boxes remain valid.
    std::sort(bins.begin() + static_cast<ptrdiff_t>(box.begin),
              bins.begin() + static_cast<ptrdiff_t>(box.end), [axis](const Bin& a, const Bin& b) {
                return Channel(a.colour, axis) < Channel(b.colour, axis);
              });
    uint64_t total = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
      total += bins[i].count;
    }
    uint64_t seen = 0;
    size_t split = box.begin + 1;
    // Stopping before the last bin leaves both halves with at least one colour. For counts 1, 1, 8
    // half of the total is never reached, so the split falls before the 8.
    for (size_t i = box.begin; i + 1 < box.end; ++i) {
      seen += bins[i].count;
      split = i + 1;
      if (seen * 2 >= total) {
        break;
      }
    }
    boxes[chosen] = {box.begin, split};
    boxes.push_back({split, box.end});
  }
  std::vector<Colour> palette;
  for (const Box& box : boxes) {
    uint64_t sum[3] = {0, 0, 0};
    uint64_t count = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
      for (int axis = 0; axis < 3; ++axis) {
        sum[axis] += Channel(bins[i].colour, axis) * bins[i].count;
      }
      count += bins[i].count;
    }
    // Adding half the count rounds the mean to nearest. The count cannot be 0, as every box has a
    // bin and every bin at least one pixel.
    palette.push_back({static_cast<uint8_t>((sum[0] + count / 2) / count),
                       static_cast<uint8_t>((sum[1] + count / 2) / count),
                       static_cast<uint8_t>((sum[2] + count / 2) / count)});
  }
  return palette;
}

// Compares squared distances, which order colours as the true distances would; on a tie the first
// entry wins. With at most 255 entries, the index plus one still fits a byte.
uint8_t NearestIndex(const std::vector<Colour>& palette, const Colour& c) {
  int best = 0;
  int best_distance = INT32_MAX;
  for (size_t i = 0; i < palette.size(); ++i) {
    const int dr = palette[i].r - c.r;
    const int dg = palette[i].g - c.g;
    const int db = palette[i].b - c.b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<int>(i);
    }
  }
  return static_cast<uint8_t>(best + 1);
}

// Packs variable-width codes least significant bit first, as GIF wants them.
class BitWriter {
 public:
  // At most 7 bits are left over from earlier calls, so with a 12-bit code the buffer holds 19 of
  // its 32 bits. The code 256 at width 9 gives a zero byte and leaves a single 1 bit waiting.
  void Write(int code, int width) {
    buffer_ |= static_cast<uint32_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      bytes_.push_back(static_cast<char>(buffer_ & 0xFF));
      buffer_ >>= 8;
      bits_ -= 8;
    }
  }
  // Pads the last byte with zero bits. The bytes are moved out, so this is the writer's last call.
  std::string Finish() {
    if (bits_ > 0) {
      bytes_.push_back(static_cast<char>(buffer_ & 0xFF));
    }
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
  uint32_t buffer_ = 0;
  int bits_ = 0;
};

// GIF's LZW with 8-bit pixels: codes grow from 9 to 12 bits, and a full table is cleared.
std::string LzwEncode(const std::vector<uint8_t>& indices) {
  constexpr int kClear = 256;
  constexpr int kEnd = 257;
  constexpr int kFirstFree = 258;
  constexpr int kMaxCodes = 4096;
  // child[code * 256 + byte]: the code of `code`'s string followed by `byte`, or 0.
  std::vector<uint16_t> child(static_cast<size_t>(kMaxCodes) * 256, 0);
  // Stored codes start at 258, which is why 0 can mark a missing child.
  int width = 9;
  int next = kFirstFree;
  BitWriter out;
  out.Write(kClear, width);
  // The decoder adds one entry per code it reads, one step behind this side; growing the
  // width when `next` passes a power of two keeps both sides reading the same widths.
  const auto count_entry = [&] {
    ++next;
    // With width 9, handing out code 512 makes `next` 513, and the codes after that take 10 bits.
    if (next > (1 << width) && width < 12) {
      ++width;
    }
  };
  // `prefix` is the code of the longest known string ending at the current pixel. Pixels 7, 7, 7
  // write 7 and store the pair as 258, then find that pair and write 258 at the end. The input
  // must not be empty.
  int prefix = indices.front();
  for (size_t i = 1; i < indices.size(); ++i) {
    const uint8_t pixel = indices[i];
    const size_t slot = static_cast<size_t>(prefix) * 256 + pixel;
    if (child[slot] != 0) {
      prefix = child[slot];
      continue;
    }
    out.Write(prefix, width);
    if (next < kMaxCodes) {
      child[slot] = static_cast<uint16_t>(next);
      count_entry();
    } else {
      // The clear code goes out at the old width, because the decoder goes back to 9 bits only
      // after reading it.
      out.Write(kClear, width);
      std::fill(child.begin(), child.end(), 0);
      width = 9;
      next = kFirstFree;
    }
    prefix = pixel;
  }
  out.Write(prefix, width);
  // The decoder also adds an entry for this last code, so the end code may already need one more
  // bit.
  if (next < kMaxCodes) {
    count_entry();
  }
  out.Write(kEnd, width);
  return out.Finish();
}

// Low byte first, as GIF stores its numbers: 96 becomes 0x60, 0x00.
void Put16(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

}  // namespace

// Empty input and frames of different sizes throw before the file is opened, so a file already at
// `path` is then left as it was.
void WriteAnimatedGif(const std::vector<GifFrame>& frames, const std::string& path) {
  if (frames.empty()) {
    throw std::runtime_error("a GIF needs at least one frame");
  }
  const Pixels pixels = ReadFrames(frames);
  const std::vector<Colour> palette = MedianCutPalette(pixels);

  std::string gif = "GIF89a";
  Put16(gif, pixels.width);
  Put16(gif, pixels.height);
  gif.push_back(static_cast<char>(0xF7));  // global table of 256 entries, 8-bit colour
  gif.push_back(static_cast<char>(kTransparentIndex));
  gif.push_back(0);
  // The header promises 256 entries, so all are written: black for index 0 and for those beyond
  // the palette.
  for (int i = 0; i < 256; ++i) {
    const Colour c =
        i >= 1 && static_cast<size_t>(i - 1) < palette.size() ? palette[i - 1] : Colour{};
    gif.push_back(static_cast<char>(c.r));
    gif.push_back(static_cast<char>(c.g));
    gif.push_back(static_cast<char>(c.b));
  }
  // The application extension that makes viewers loop for ever.
  gif += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);

  // Shared by all frames, as the palette is, so each distinct colour is searched for just once.
  std::map<uint32_t, uint8_t> nearest;
  for (size_t f = 0; f < frames.size(); ++f) {
    // Graphic control: restore to transparent before the next frame, transparency on.
    gif += std::string("\x21\xF9\x04", 3);
    // Disposal method 2 sits above the two low bits, and bit 0 turns transparency on: 8 + 1 = 9.
    gif.push_back(static_cast<char>((2 << 2) | 1));
    Put16(gif, frames[f].delay_centiseconds);
    gif.push_back(static_cast<char>(kTransparentIndex));
    gif.push_back(0);

    // Starts an image that covers the whole canvas from (0, 0), without a colour table of its own.
    gif.push_back(0x2C);
    Put16(gif, 0);
    Put16(gif, 0);
    Put16(gif, pixels.width);
    Put16(gif, pixels.height);
    gif.push_back(0);

    std::vector<uint8_t> indices;
    indices.reserve(pixels.colours[f].size());
    for (size_t i = 0; i < pixels.colours[f].size(); ++i) {
      if (!pixels.opaque[f][i]) {
        indices.push_back(kTransparentIndex);
        continue;
      }
      const Colour& c = pixels.colours[f][i];
      const uint32_t key = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
      auto found = nearest.find(key);
      if (found == nearest.end()) {
        found = nearest.emplace(key, NearestIndex(palette, c)).first;
      }
      indices.push_back(found->second);
    }
    gif.push_back(8);  // minimum code size
    const std::string data = LzwEncode(indices);
    // GIF data comes in blocks with a one-byte length in front: 600 bytes are split into 255, 255
    // and 90. The zero length after the loop ends the data.
    for (size_t at = 0; at < data.size(); at += 255) {
      const size_t length = std::min<size_t>(255, data.size() - at);
      gif.push_back(static_cast<char>(length));
      gif.append(data, at, length);
    }
    gif.push_back(0);
  }
  gif.push_back(0x3B);

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(gif.data(), static_cast<std::streamsize>(gif.size()));
  // Flushing here brings out a failed open or write while it can still be reported; the destructor
  // would swallow it.
  if (!file.flush()) {
    throw std::runtime_error(path + ": cannot write");
  }
}

}  // namespace artwork
