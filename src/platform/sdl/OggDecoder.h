#pragma once
// Ogg Vorbis decoding over libvorbisfile, from the compressed bytes held in memory: a whole short clip into
// float samples (effects), or a stream read a block at a time (music), which wraps sample-exactly to its
// start when it loops. Nothing here touches the audio device.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tw {

using OggBytes = std::shared_ptr<const std::vector<unsigned char>>;

struct PcmClip {
  int channels = 0;            // 1 or 2
  size_t frames = 0;
  std::vector<float> samples;  // interleaved
  size_t Bytes() const { return samples.size() * sizeof(float); }
};

// Decodes the whole file; an empty clip (channels 0) when the bytes are not Ogg Vorbis at `rate`.
PcmClip DecodeOgg(const OggBytes& bytes, int rate);

class OggStream {
 public:
  // nullptr when the bytes are not Ogg Vorbis at `rate` with one or two channels.
  static std::unique_ptr<OggStream> Open(OggBytes bytes, int rate);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  int Channels() const { return channels_; }
  // Writes up to `frames` interleaved frames of the file's channel count; fewer only at the end of a stream
  // that does not loop. With loop, the end runs on into the start with no gap.
  size_t Read(float* out, size_t frames, bool loop);

 private:
  OggStream() = default;
  struct File;
  OggBytes bytes_;
  std::unique_ptr<File> file_;
  size_t offset_ = 0;  // read position in bytes_
  int channels_ = 0;
  bool ended_ = false;
};

}  // namespace tw
