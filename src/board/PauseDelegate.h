#pragma once
// How the pause panel reports to the game page, one operation per button.
namespace tw {

class PauseDelegate {
 public:
  virtual ~PauseDelegate() = default;
  virtual void OnRestartButtonClickAction() = 0;
  virtual void OnNewGameButtonClickAction() = 0;
  virtual void OnContinueButtonClickAction() = 0;
  virtual void OnMainMenuButtonClickAction() = 0;
  virtual void OnDailyChallengeClickAction() = 0;
};

}  // namespace tw
