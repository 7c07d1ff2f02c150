#pragma once
// A small RGB picture and its PNG encoding, written without an image library: deflate with its fixed codes
// and only the matches that flat colour needs, which keeps a chart small without a general compressor.
#include <cstdint>
#include <string>
#include <vector>

namespace tw::report {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

class RgbImage {
 public:
  RgbImage(int width, int height, Rgb background);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Fills the rectangle, clipped to the picture.
  void Fill(int x, int y, int w, int h, Rgb color);
  Rgb At(int x, int y) const;
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  int width_, height_;
  std::vector<uint8_t> bytes_;  // row by row, three bytes a pixel
};

// The whole PNG file: 8-bit RGB, no interlace, no metadata chunks.
std::string EncodePng(const RgbImage& image);

}  // namespace tw::report
