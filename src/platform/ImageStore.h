#pragma once
// The game's image handles: one id per resource path, with the picture's size read from the file's header so
// layout works without a display. The drawing backend turns an id into a texture when it first draws it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Images.h"

namespace tw {

class Resources;

class ImageStore : public Images {
 public:
  explicit ImageStore(const Resources& resources);

  ImageId Load(std::string_view path) override;
  std::string Name(ImageId id) const override;
  Vec2 Size(ImageId id) const override;

  // The file behind an id ("" for 0 and unknown ids), for the backend.
  std::string FilePath(ImageId id) const;
  int Count() const { return static_cast<int>(images_.size()); }

 private:
  struct Entry { std::string path; std::filesystem::path file; Vec2 size; };
  const Entry* Get(ImageId id) const;

  const Resources& resources_;
  std::vector<Entry> images_;  // index = id - 1
  std::map<std::string, ImageId, std::less<>> byPath_;
};

// Width and height from a PNG file's header; (0, 0) when it is not a readable PNG.
Vec2 ReadPngSize(const std::filesystem::path& file);
// Width and height from a JPEG file's frame header; (0, 0) when it is not a readable JPEG.
Vec2 ReadJpegSize(const std::filesystem::path& file);
// Either of the two.
Vec2 ReadImageSize(const std::filesystem::path& file);

}  // namespace tw
