#include "platform/OggInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace tw {
namespace {

uint64_t ReadLe(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

double OggVorbisDuration(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 58) return 0;

  // First page: 27-byte header, segment table, then the identification packet
  // (type 1, "vorbis", version, channels, sample rate).
  unsigned char head[27 + 255 + 16];
  in.seekg(0);
  in.read(reinterpret_cast<char*>(head), std::min<std::streamoff>(sizeof head, size));
  if (std::memcmp(head, "OggS", 4) != 0) return 0;
  const int segments = head[26];
  const int packet = 27 + segments;
  if (packet + 16 > static_cast<int>(sizeof head)) return 0;
  if (head[packet] != 1 || std::memcmp(head + packet + 1, "vorbis", 6) != 0) return 0;
  const uint64_t rate = ReadLe(head + packet + 12, 4);
  if (rate == 0) return 0;

  // Last page: the final "OggS" capture pattern; its granule position counts the samples.
  const std::streamoff tailSize = std::min<std::streamoff>(size, 65536);
  std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
  in.seekg(size - tailSize);
  in.read(reinterpret_cast<char*>(tail.data()), tailSize);
  for (std::streamoff i = tailSize - 14; i >= 0; --i) {
    if (std::memcmp(tail.data() + i, "OggS", 4) == 0) {
      const uint64_t granule = ReadLe(tail.data() + i + 6, 8);
      if (granule == ~uint64_t{0}) continue;  // a page with no finished packet
      return static_cast<double>(granule) / static_cast<double>(rate);
    }
  }
  return 0;
}

}  // namespace tw
