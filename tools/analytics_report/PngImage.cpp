/*
 * Keeps a picture as plain RGB bytes and writes it out as a PNG. EncodePng puts a filter byte
 * before each row, Zlib compresses the result through BitWriter, and PutChunk wraps each part with
 * its length and checksum. The row stride given to Zlib has to include the filter byte, or the
 * match with the row above would compare the wrong bytes.
 */
#include "PngImage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tw::report {
namespace {

// Built on the first call and shared after that; each entry is the CRC remainder of one byte
// value, worked out bit by bit from the low end.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

uint32_t Crc32(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (const char ch : bytes) c = CrcTable()[(c ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutBigEndian32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers the type and the data together.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  const std::string typed = type + data;
  out += typed;
  PutBigEndian32(out, Crc32(typed));
}

// Bits go out least significant first; Huffman codes are sent from their top bit down.
class BitWriter {
 public:
  void Put(uint32_t bits, int count) {
    for (int i = 0; i < count; ++i) PutBit((bits >> i) & 1);
  }
  void PutCode(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) PutBit((code >> i) & 1);
  }
  // Pads the last partial byte with zero bits and moves the buffer out, so it is the last call on
  // a writer.
  std::string Finish() {
    if (filled_ > 0) out_ += static_cast<char>(byte_);
    byte_ = 0;
    filled_ = 0;
    return std::move(out_);
  }

 private:
  // filled_ stays between 0 and 7 from one call to the next; a full byte goes out at once.
  void PutBit(uint32_t bit) {
    byte_ |= static_cast<uint8_t>(bit << filled_);
    if (++filled_ == 8) {
      out_ += static_cast<char>(byte_);
      byte_ = 0;
      filled_ = 0;
    }
  }
  std::string out_;
  uint8_t byte_ = 0;
  int filled_ = 0;
};

// The fixed literal/length code of deflate.
void PutSymbol(BitWriter& bits, int symbol) {
  // Symbols 0 to 255 are literal bytes, 256 ends the block and 257 up are match lengths. Byte 65
  // goes out as 0x30 + 65 = 0x71 in 8 bits.
  if (symbol < 144) bits.PutCode(0x30 + symbol, 8);
  else if (symbol < 256) bits.PutCode(0x190 + symbol - 144, 9);
  else if (symbol < 280) bits.PutCode(symbol - 256, 7);
  else bits.PutCode(0xC0 + symbol - 280, 8);
}

constexpr int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[] = {1,   2,   3,   4,    5,    7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                 193, 257, 385, 513,  769,  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768; below that the searches would step past
// the start of the tables. Length 20 finds base 19 at index 12, so it sends symbol 269 and the
// remainder 1 in 2 extra bits. Distance 3 is code 2 with no extra bits. Searching from the top
// gives length 258 its own code instead of the one based at 227.
void PutMatch(BitWriter& bits, int length, int distance) {
  int l = 28;
  while (kLengthBase[l] > length) --l;
  PutSymbol(bits, 257 + l);
  bits.Put(static_cast<uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  bits.PutCode(static_cast<uint32_t>(d), 5);
  bits.Put(static_cast<uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// A zlib stream of one deflate block with the fixed codes. A chart is flat colour: repeating the pixel
// before or the row above says most of it, so those are the only two matches looked for.
std::string Zlib(const std::string& raw, size_t rowStride) {
  // The longest match and the farthest distance that deflate can express.
  constexpr size_t kMaxMatch = 258, kMaxDistance = 32768;
  BitWriter bits;
  bits.Put(1, 1);  // the last block
  bits.Put(1, 2);  // fixed codes
  size_t i = 0;
  while (i < raw.size()) {
    size_t bestLength = 0, bestDistance = 0;
    // Distance 3 is tried first and wins ties, since the row must be strictly longer to replace
    // it. A match may run into the bytes it is producing: in the first row of a plain picture 100
    // pixels wide, the filter byte and one pixel go out as literals, then matches of 258 and 39
    // bytes cover the other 297.
    for (const size_t distance : {size_t{3}, rowStride}) {
      if (distance > i || distance > kMaxDistance) continue;
      size_t n = 0;
      while (n < kMaxMatch && i + n < raw.size() && raw[i + n] == raw[i + n - distance]) ++n;
      if (n > bestLength) {
        bestLength = n;
        bestDistance = distance;
      }
    }
    if (bestLength >= 3) {
      PutMatch(bits, static_cast<int>(bestLength), static_cast<int>(bestDistance));
      i += bestLength;
    } else {
      PutSymbol(bits, static_cast<uint8_t>(raw[i]));
      ++i;
    }
  }
  PutSymbol(bits, 256);  // end of block
  // The two zlib header bytes, read as one number, must be a multiple of 31: 0x7801 is 31 * 991.
  std::string out = "\x78\x01" + bits.Finish();
  // The Adler-32 checksum is taken over the uncompressed bytes. Reducing at every step keeps both
  // sums below 65521, so each fits its 16 bits in the final word.
  uint32_t a = 1, b = 0;
  for (const char ch : raw) {
    a = (a + static_cast<uint8_t>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian32(out, (b << 16) | a);
  return out;
}

}  // namespace

// Sizes below 1 are raised to 1, so the picture has at least one pixel.
RgbImage::RgbImage(int width, int height, Rgb background)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  bytes_.resize(static_cast<size_t>(width_) * height_ * 3);
  Fill(0, 0, width_, height_, background);
}

// A rectangle that is empty or wholly outside leaves the loops nothing to do.
void RgbImage::Fill(int x, int y, int w, int h, Rgb color) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col) {
      uint8_t* p = &bytes_[(static_cast<size_t>(row) * width_ + col) * 3];
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
    }
}

// Does no clipping, unlike Fill: x and y must lie inside the picture.
Rgb RgbImage::At(int x, int y) const {
  const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 3];
  return {p[0], p[1], p[2]};
}

std::string EncodePng(const RgbImage& image) {
  std::string header;
  PutBigEndian32(header, static_cast<uint32_t>(image.Width()));
  PutBigEndian32(header, static_cast<uint32_t>(image.Height()));
  header += "\x08\x02";          // 8 bits a channel, RGB
  // Made by count because a literal of zero bytes would be read as an empty string. The header
  // comes to 4 + 4 + 2 + 3 = 13 bytes.
  header += std::string(3, 0);   // deflate, adaptive filtering, no interlace
  // Each row starts with its filter type: 0, the bytes as they are.
  const size_t rowBytes = static_cast<size_t>(image.Width()) * 3;
  std::string raw;
  raw.reserve((rowBytes + 1) * image.Height());
  for (int row = 0; row < image.Height(); ++row) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(image.Bytes().data()) + row * rowBytes, rowBytes);
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", Zlib(raw, rowBytes + 1));
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace tw::report
