#pragma once
// The platform services handed to a game world. Pointers are never null in a running game; tests fill what
// they use. The world does not own them.
namespace tw {

class Preferences;
class Resources;
class DataFolder;
class Clock;
class Random;
class Images;
class AudioOutput;
struct PlayerSettings;
class UrlOpener;

struct Services {
  Preferences* prefs = nullptr;
  Resources* resources = nullptr;
  DataFolder* data = nullptr;
  Clock* clock = nullptr;
  Random* random = nullptr;
  Images* images = nullptr;     // image handles (drawing backend)
  AudioOutput* audio = nullptr; // sound channels
  UrlOpener* urls = nullptr;    // web addresses outside the game
  const PlayerSettings* settings = nullptr;  // the player's switches (null: defaults)
};

}  // namespace tw
