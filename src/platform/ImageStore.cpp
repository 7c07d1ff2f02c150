/*
 * Hands out image ids and answers questions about them from memory. A load goes from the path
 * cache to the resource lookup to the header check, and only a file that passes both gets an id.
 * Entries are only appended, so an id stays valid for the store's lifetime; failures are not
 * remembered, so a later load tries again.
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
  // The 24 bytes reach through the signature, chunk length, "IHDR", width and height; a shorter
  // file fails here.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return {};
  // Most significant byte first: 00 00 04 38 gives 4 * 256 + 56 = 1080.
  auto be32 = [&](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
           uint32_t{head[at + 3]};
  };
  return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

ImageStore::ImageStore(const Resources& resources) : resources_(resources) {}

ImageId ImageStore::Load(std::string_view path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  const auto file = resources_.FindFile(path, ".png");
  if (!file) {
    LogLine("images", "missing image " + std::string(path));
    return 0;
  }
  const Vec2 size = ReadPngSize(*file);
  if (size.x <= 0 || size.y <= 0) {
    LogLine("images", "not a PNG image: " + file->string());
    return 0;
  }
  images_.push_back({std::string(path), *file, size});
  const ImageId id = static_cast<ImageId>(images_.size());
  byPath_.emplace(std::string(path), id);
  return id;
}

const ImageStore::Entry* ImageStore::Get(ImageId id) const {
  // The pointer holds only until the next Load, whose push_back may move the entries.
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
