#pragma once
// The drawing texts of the picture categories (see Motif.h for the format).
namespace tw::levels {
extern const char* const kArtWelcome;
extern const char* const kArtMagic;
extern const char* const kArtAtlantis;
extern const char* const kArtNature;
extern const char* const kArtScience;
extern const char* const kArtCosmos;
extern const char* const kArtMusic;
extern const char* const kArtAloha;
extern const char* const kArtZodiac;
extern const char* const kArtAncestral;
extern const char* const kArtCurrency;
extern const char* const kArtSocial;
extern const char* const kArtMonuments;
extern const char* const kArtTechnology;
extern const char* const kArtTribal;
}  // namespace tw::levels
