/*
 * Maps resource paths to small integer ids and reads each picture's size from its header without
 * decoding the picture. Load returns the known id or finds the file, measures it through
 * ReadImageSize and appends an entry. Name, Size and FilePath look that entry up through Get and
 * give an empty result for an id it does not know.
 */
#include "platform/ImageStore.h"

#include <cstring>
#include <fstream>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tw {

Vec2 ReadPngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return {};
  // PNG stores numbers with the high byte first: 00 00 02 1C is 2 * 256 + 28 = 540. Width is at
  // byte 16, after the signature, chunk length and "IHDR"; height follows at 20.
  auto be32 = [&](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
           uint32_t{head[at + 3]};
  };
  return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

Vec2 ReadJpegSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  auto byte = [&]() -> int { return in.get(); };  // -1 at the end
  auto be16 = [&]() -> int {
    // The two reads run left to right, so the high byte comes first.
    const int hi = byte(), lo = byte();
    return hi < 0 || lo < 0 ? -1 : (hi << 8) | lo;
  };
  if (byte() != 0xFF || byte() != 0xD8) return {};
  // Segment by segment up to the frame header, which holds the size.
  for (;;) {
    int c = byte();
    if (c != 0xFF) return {};
    while (c == 0xFF) c = byte();  // fill bytes
    if (c < 0) return {};
    if (c == 0x01 || (c >= 0xD0 && c <= 0xD7)) continue;  // markers without a length
    if (c == 0xD9 || c == 0xDA) return {};              // the end or the picture data, no frame before
    const int length = be16();
    if (length < 2) return {};
    // C4, C8 and CC lie in the range of the frame markers but do not start a frame.
    const bool frame = c >= 0xC0 && c <= 0xCF && c != 0xC4 && c != 0xC8 && c != 0xCC;
    if (frame) {
      byte();  // sample precision
      // The frame header gives the height before the width.
      const int h = be16(), w = be16();
      if (h <= 0 || w <= 0) return {};
      return {static_cast<float>(w), static_cast<float>(h)};
    }
    // The length counts its own two bytes, which are already read: a length of 16 skips 14 more.
    in.seekg(length - 2, std::ios::cur);
    if (!in) return {};
  }
}

Vec2 ReadImageSize(const std::filesystem::path& file) {
  const Vec2 png = ReadPngSize(file);
  return png.x > 0 ? png : ReadJpegSize(file);
}

ImageStore::ImageStore(const Resources& resources) : resources_(resources) {}

ImageId ImageStore::Load(std::string_view path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  auto file = resources_.FindFile(path, ".png");
  if (!file) file = resources_.FindFile(path, ".jpg");
  if (!file) {
    LogWarning("images", "missing image " + std::string(path));
    return 0;
  }
  const Vec2 size = ReadImageSize(*file);
  if (size.x <= 0 || size.y <= 0) {
    LogWarning("images", "not a PNG or JPEG image: " + file->string());
    return 0;
  }
  images_.push_back({std::string(path), *file, size});
  // Taken after the push, so the first image gets id 1 and 0 stays free for "no image".
  const ImageId id = static_cast<ImageId>(images_.size());
  byPath_.emplace(std::string(path), id);
  return id;
}

const ImageStore::Entry* ImageStore::Get(ImageId id) const {
  // The pointer goes into images_, and a later Load may move the entries, so it must not be kept.
  return id >= 1 && id <= static_cast<ImageId>(images_.size()) ? &images_[static_cast<size_t>(id - 1)] : nullptr;
}

std::string ImageStore::Name(ImageId id) const {
  const Entry* e = Get(id);
  if (!e) return "";
  const auto slash = e->path.rfind('/');
  return slash == std::string::npos ? e->path : e->path.substr(slash + 1);
}

Vec2 ImageStore::Size(ImageId id) const {
  const Entry* e = Get(id);
  return e ? e->size : Vec2{};
}

std::string ImageStore::FilePath(ImageId id) const {
  const Entry* e = Get(id);
  return e ? e->file.string() : "";
}

}  // namespace tw
