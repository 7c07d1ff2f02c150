#include "PngImage.h"

#include <algorithm>
#include <array>

namespace tw::report {
namespace {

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

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  const std::string typed = type + data;
  out += typed;
  PutBigEndian32(out, Crc32(typed));
}

// A zlib stream of stored deflate blocks (at most 65,535 bytes each) with its Adler-32 check.
std::string StoredZlib(const std::string& raw) {
  std::string out = "\x78\x01";
  size_t from = 0;
  do {
    const size_t n = std::min<size_t>(raw.size() - from, 65535);
    const bool last = from + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xFF);
    out += static_cast<char>((~n >> 8) & 0xFF);
    out.append(raw, from, n);
    from += n;
  } while (from < raw.size());
  uint32_t a = 1, b = 0;
  for (const char ch : raw) {
    a = (a + static_cast<uint8_t>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian32(out, (b << 16) | a);
  return out;
}

}  // namespace

RgbImage::RgbImage(int width, int height, Rgb background)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  bytes_.resize(static_cast<size_t>(width_) * height_ * 3);
  Fill(0, 0, width_, height_, background);
}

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

Rgb RgbImage::At(int x, int y) const {
  const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 3];
  return {p[0], p[1], p[2]};
}

std::string EncodePng(const RgbImage& image) {
  std::string header;
  PutBigEndian32(header, static_cast<uint32_t>(image.Width()));
  PutBigEndian32(header, static_cast<uint32_t>(image.Height()));
  header += "\x08\x02";          // 8 bits a channel, RGB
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
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace tw::report
