/*
 * Checks an address's prefix and bytes, then records it instead of launching anything.
 */
#include "platform/UrlOpener.h"

namespace tw {

bool UrlOpener::IsWebAddress(const std::string& url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!scheme) return false;
  // Unsigned, so UTF-8 bytes from 0x80 up don't turn negative and fail as below 0x21.
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return false;
  return true;
}

bool RecordingUrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url) || !opens) return false;
  opened.push_back(url);
  return true;
}

}  // namespace tw
