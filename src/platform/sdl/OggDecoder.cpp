/*
 * Decodes Ogg Vorbis held in memory to interleaved float samples through vorbisfile, whose file
 * access is replaced by callbacks over the bytes. OggStream::Open accepts only mono or stereo at
 * the asked rate, as nothing here resamples; Read then decodes as far as it is asked, and
 * DecodeOgg calls it to the end for a whole clip.
 */
#include "platform/sdl/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace tw {

struct OggStream::File {
  OggVorbis_File vf{};
};

namespace {

// vorbisfile reads through these callbacks; the source is an OggStream's bytes and offset.
struct MemoryReader {
  const std::vector<unsigned char>* bytes;
  size_t* offset;
};

size_t ReadBytes(void* dst, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  const size_t left = r->bytes->size() - *r->offset;
  const size_t n = std::min(left, size * count);
  std::memcpy(dst, r->bytes->data() + *r->offset, n);
  *r->offset += n;
  return size ? n / size : 0;
}

int SeekBytes(void* source, ogg_int64_t to, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(*r->offset);
  else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(r->bytes->size());
  const ogg_int64_t at = base + to;
  if (at < 0 || at > static_cast<ogg_int64_t>(r->bytes->size())) return -1;
  *r->offset = static_cast<size_t>(at);
  return 0;
}

long TellBytes(void* source) { return static_cast<long>(*static_cast<MemoryReader*>(source)->offset); }

}  // namespace


std::unique_ptr<OggStream> OggStream::Open(OggBytes bytes, int rate) {
  if (!bytes || bytes->empty()) return nullptr;
  std::unique_ptr<OggStream> s(new OggStream);
  s->bytes_ = std::move(bytes);
  s->file_ = std::make_unique<File>();
  // The reader points into the stream object, so that object must stay where it is; once opening
  // succeeds, ov_clear deletes the reader through the close callback.
  auto* reader = new MemoryReader{s->bytes_.get(), &s->offset_};
  const ov_callbacks callbacks{ReadBytes, SeekBytes,
                               [](void* source) {
                                 delete static_cast<MemoryReader*>(source);
                                 return 0;
                               },
                               TellBytes};
  if (ov_open_callbacks(reader, &s->file_->vf, nullptr, 0, callbacks) != 0) {
    delete reader;  // vorbisfile does not close what it failed to open
    // Without a file the destructor skips ov_clear, as nothing was opened.
    s->file_.reset();
    return nullptr;
  }
  const vorbis_info* info = ov_info(&s->file_->vf, -1);
  if (!info || info->rate != rate || info->channels < 1 || info->channels > 2) return nullptr;
  s->channels_ = info->channels;
  return s;
}

OggStream::~OggStream() {
  if (file_) ov_clear(&file_->vf);
}

// Fills all the frames asked for unless the stream ends, looping over vorbisfile's shorter reads.
// At the end a looping stream seeks to 0 and goes on within the same call, so no gap is heard.
// Once ended_ is set, later calls return 0.
size_t OggStream::Read(float* out, size_t frames, bool loop) {
  size_t done = 0;
  int wraps = 0;  // a stream that yields nothing after a wrap is empty: stop instead of spinning
  while (done < frames && !ended_) {
    float** pcm = nullptr;
    int section = 0;
    const long want = static_cast<long>(std::min<size_t>(frames - done, 4096));
    const long got = ov_read_float(&file_->vf, &pcm, static_cast<int>(want), &section);
    if (got > 0) {
      // vorbisfile gives one array per channel; frame 3, channel 1 of a stereo block lands at
      // out[7].
      for (long i = 0; i < got; ++i)
        for (int c = 0; c < channels_; ++c) out[(done + static_cast<size_t>(i)) * channels_ + c] = pcm[c][i];
      done += static_cast<size_t>(got);
      wraps = 0;
    } else if (got == 0 && loop && wraps == 0 && ov_pcm_seek(&file_->vf, 0) == 0) {
      ++wraps;
    } else if (got != OV_HOLE) {
      // A hole is a gap in the data and reading goes on after it; other errors end the stream.
      ended_ = true;
    }
  }
  return done;
}

PcmClip DecodeOgg(const OggBytes& bytes, int rate) {
  PcmClip clip;
  auto stream = OggStream::Open(bytes, rate);
  if (!stream) return clip;
  clip.channels = stream->Channels();
  std::vector<float> block(4096 * 2);
  for (;;) {
    const size_t got = stream->Read(block.data(), 4096, false);
    clip.samples.insert(clip.samples.end(), block.begin(), block.begin() + static_cast<long>(got) * clip.channels);
    // Read falls short only at the end. A clip of exactly 8192 frames needs a third read, which
    // gives 0.
    if (got < 4096) break;
  }
  clip.frames = clip.samples.size() / static_cast<size_t>(clip.channels);
  clip.samples.shrink_to_fit();
  return clip;
}

}  // namespace tw
