#pragma once
// Reads the length of an Ogg Vorbis file from its headers, without decoding it.
#include <filesystem>

namespace tw {

// Seconds of audio: the last page's granule position over the identification header's sample rate.
// 0 when the file is missing or not Ogg Vorbis.
double OggVorbisDuration(const std::filesystem::path& file);

}  // namespace tw
