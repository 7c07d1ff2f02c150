#pragma once
// What the game controller tells its page: the aid counts, the panels it wants open or closed, the hint
// markers, the match and the removed pair, the shuffle button's highlight, the level's end. The page
// implements it and sets itself as the controller's `view`; without one the controller plays headless:
// nothing is shown and the rules hold all the same. Every operation is pure: a page that forgets one does
// not compile.
#include <string>

#include "platform/DrawList.h"

namespace tw {

class Tile;

// The panels the controller asks its page for.
enum class PagePanel {
  Hint,                  // no hints left: get more
  Shuffle,               // no shuffles left: get more
  OutOfMovements,        // the first dead end
  StillOutOfMovements,   // the next dead end
  NoClearableDeal,       // a dead end that no deal of the tiles left can clear
  GameCompleted,         // the last pair went
  OddNumberOfTiles,      // random pairing was asked to deal an odd number of tiles
  Pause,                 // the pause panel
  Reward,                // the level's reward: stars, time, coins (opened after the celebration)
  WinnableLost,          // the still-winnable mark was tapped on a board that can no longer be cleared
};

class GamePageView {
 public:
  virtual ~GamePageView() = default;

  // A one-shot sound effect, volume 1, pitch 1.
  virtual void PlayEffect(const std::string& effect) = 0;
  // Music by name (volume 1, pitch 1), looping or once; a stop of one looping name; a stop of every one-shot.
  virtual void PlayMusic(const std::string& name, bool loop) = 0;
  virtual void StopSound(const std::string& name) = 0;
  virtual void StopOneShots() = 0;
  // Whether any music plays now.
  virtual bool MusicPlaying() const = 0;

  // The wallet counts on the hint and shuffle buttons.
  virtual void ShowHintCount(int count) = 0;
  virtual void ShowShuffleCount(int count) = 0;

  virtual void OpenPanel(PagePanel panel) = 0;
  // Closing a panel that is not open does nothing.
  virtual void ClosePanel(PagePanel panel) = 0;
  // The pause panel shows: taps on tiles are refused.
  virtual bool PausePanelShowing() const = 0;

  // The two hint markers go onto the hinted tiles (Tile.DisplayCardAnimation). They come off with the
  // tiles' hint (Tile.KillParticleAnimation), which the controller sees to.
  virtual void ShowHintMarkers(Tile& first, Tile& second) = 0;

  // The matched pair lifts off the board and flies into the removed-pair display; a new match waits while
  // it flies. LandMatch ends a flight at once, in the state it would end in.
  virtual void PlayMatch(const Tile& first, const Tile& second, ImageId face) = 0;
  virtual bool MatchFlying() const = 0;
  virtual void LandMatch() = 0;
  // The removed-pair display: both images with this body and face, or hidden.
  virtual void ShowRemovedPair(ImageId face, ImageId body) = 0;
  virtual void HideRemovedPair() = 0;
  // Where the removed-pair display lies in board space (an undone pair flies back from there); false when
  // the page shows none.
  virtual bool RemovedPairOnBoard(Vec3& board) const = 0;
  // The tile style changed: the match cards and the removed pair take the new body image.
  virtual void TileStyleChanged() = 0;

  // The shuffle button's outline highlight.
  virtual void SetShuffleHighlight(bool lit) = 0;
  // A bought shuffle: the shuffle icon flies to the button, which then calls HighLightShuffle.
  virtual void PlayBoughtShuffle() = 0;
  // The coin counter counts from one value to another.
  virtual void AnimateCoins(int from, int to) = 0;

  // The last pair went: the completion panel is open and the timer holds the star score.
  virtual void LevelCompleted() = 0;
  // The level timer as it stands, for the saved game: seconds played and the three star bars' values. False
  // (nothing read) when the page has no timer.
  virtual bool ReadTimer(float& time, float (&fills)[3]) const = 0;
  // On to the next level of the category (the developer modes, once a level is done).
  virtual void NextLevel() = 0;
};

}  // namespace tw
