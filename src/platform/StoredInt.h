#pragma once
// Integers the game keeps in the preferences and trusts to lie in a range (counts, stars, dates): a
// hand-edited or foreign file may hold them out of it, or as another type.
#include <cstdint>
#include <string>

namespace tw {

class Preferences;

// The int stored under key, brought into lo..hi; def when absent. A value outside the range, or one stored as
// another type (a whole number written as text, a 64-bit or a float value read as that number; anything else
// as def), is written back as read, with one log line, so it is mended once and read alike from then on.
int ReadIntInRange(Preferences& prefs, const std::string& key, int lo, int hi, int def = 0);
// The same for a 64-bit value; a value stored as an int is a valid older form and reads as it is.
int64_t ReadInt64InRange(Preferences& prefs, const std::string& key, int64_t lo, int64_t hi, int64_t def);

}  // namespace tw
