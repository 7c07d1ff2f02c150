#pragma once
// The face store: the two tile bodies and the six face sets, loaded from the "TileSpriteStore" manifest.
#include <map>
#include <string>
#include <vector>

#include "board/SmallFaces.h"
#include "platform/DrawList.h"

namespace tw {

class Images;
class Random;
class Resources;

class TileSpriteStore {
 public:
  ImageId yellowTileSprite = 0;
  ImageId whiteTileSprite = 0;
  std::vector<ImageId> mahjong, fruits, viking, animals, mexico, christmas;
  std::map<std::string, std::vector<ImageId>> allsprites;
  // Each face's simplified picture for small tiles, from the manifest's optional "small" sets (same order).
  SmallFaces smallFaces;

  // Reads the manifest at resource "TileSpriteStore" and loads its images. A missing or malformed manifest
  // leaves the store empty (or partly filled) with one log line; returns whether it read cleanly. A set
  // without simplified faces, or with a list of another length, draws its full faces at every size.
  bool Load(const Resources& resources, Images& images, Random* random);
  // Fills allsprites with the six sets by name.
  void OnEnable();

  // The face at an index of a set; 0 when the set or index does not exist.
  ImageId GetSprite(int index, const std::string& setName) const;
  int GetMaxCount(const std::string& setName) const;
  // A face of the set with its index drawn from min to min(max, set length) - 1.
  ImageId GetRandomSprite(const std::string& setName, int min, int max) const;
  // The yellow body for "yellow", the white one for anything else.
  ImageId GetTileTypeSprite(const std::string& style) const;

  // The number after the first "_" of a face image name ("animals_7" -> 7); -1 when there is none.
  static int FaceIndexOfName(const std::string& imageName);
  static const char* const kSetNames[6];

 private:
  const std::vector<ImageId>* Set(const std::string& setName) const;
  Random* random_ = nullptr;
};

}  // namespace tw
