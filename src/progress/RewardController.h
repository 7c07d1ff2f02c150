#pragma once
// The reward panel after the celebration: the level's time and stars, the coin reward counting up, and the
// buttons to restart, go on to the next level, or watch an advertisement for the same coins again. Filling
// it records the level's progress (not for a daily challenge) and pays 5 coins per star.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/ui/Panel.h"
#include "look/PageTexts.h"
#include "progress/LevelEndLinks.h"
#include "progress/RewardedAds.h"

namespace tw {

class Button;
class DataController;
class Image;
class Images;
class Label;
class ParticleEffect;
class Preferences;
class RewardDelegate;

class RewardController : public Panel {
 public:
  // data: the selection whose records a completion writes (may be null: nothing recorded).
  RewardController(Preferences* prefs, DataController* data, Images* images, LevelEndLinks& links,
                   std::string name = "LevelCompletePanel");
  ~RewardController() override;

  static constexpr int kCoinsPerStar = 5;
  static constexpr float kCounterStep = 0.1f;  // seconds per coin of the counter
  static constexpr const char* kRewardedEvent = "RewardedFromVideoAd";

  Widget* panel = nullptr;             // the box that grows in (the base's panelObject)
  Label* congralutionText = nullptr;   // the heading, shaken once the box has grown
  Label* timerText = nullptr;
  Label* RewardText = nullptr;         // "+" and the coins
  Label* resultText = nullptr;         // the line under the title: how the next star is won, or a record
  float starsDuration = 0;             // the level's star duration D (seconds), set before SetInfo
  Image* stars = nullptr;              // the star beside the coin reward
  std::vector<Widget*> starImages;     // 0: the three empty slots, 1 to 3: the gold stars over them
  std::vector<Widget*> shines;         // the glow behind each gold star
  RewardDelegate* callback = nullptr;
  Sequence sequence;                   // the heading's shake
  ParticleEffect* fireworksParticle = nullptr;
  EventListener listener;              // OnRewarded while the panel shows, as the bus knows it
  bool isrewardClicked = false;        // the advertisement button was used in this showing
  int numStars = 0;                    // the coins paid for this completion (5 per star)
  Button* restartButton = nullptr;
  Button* nextButton = nullptr;
  Button* adButton = nullptr;

  // The rewarded advertisements and the event bus (null: the advertisement button pays nothing).
  RewardedAds* ads = nullptr;
  // The daily mode, analytics and what a close without a button leads to.
  LevelEndLinks& links;

  void ApplyTexts(const PageTexts& texts);

  // The line under the title for a result: for fewer than three stars the clock time that wins the next
  // one (the stars go out at D/3, 2D/3 and D), for three a new best time or the full score.
  static std::string ResultLine(const PageTexts& texts, int stars, float starsDuration, bool newBestTime);
  // Fills the panel (call right after showing it): the clock text and the star score 0 to 3.
  void SetInfo(const std::string& intimerText, int num_stars);
  // Shows the star pictures at positions 0 to numOfStars, hides the rest.
  void EnableStarAction(int numOfStars);
  // Counts the reward label up from +0 to +num, a coin every 0.1 s.
  RoutineId AnimateCoinRewardText(int num);
  void RestartButtonAction();
  void NextButtonAction();
  // Once per showing: asks for a rewarded video worth the coins paid now.
  void AdButtonAction();
  // The rewarded video of this showing was watched: its coins are paid (once).
  void OnRewarded();

 protected:
  void Shown() override;
  void Hidden() override;
  void GrownIn() override;

 private:
  // The coins an advertisement was asked for, captured when its button was pressed.
  struct AdClaim {
    int amount = 0;
    int showing = 0;
    bool paid = false;
  };
  void Pay(AdClaim& claim);
  Routine CountCoins(int num);
  int Coins() const;

  Preferences* prefs_;
  PageTexts texts_;  // as last applied, for the result line
  int shownStars_ = -1;  // the result the line describes (-1: none yet)
  bool newBest_ = false;
  DataController* data_;
  bool buttonUsed_ = false;  // restart or next was pressed in this showing
  int showing_ = 0;  // counts the showings, so a late reward knows whether its showing is still on screen
  std::shared_ptr<AdClaim> claim_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  RoutineId counter_ = 0;
  Vec3 headingRest_{};
};

}  // namespace tw
