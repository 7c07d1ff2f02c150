#pragma once
// The rating panel: five stars; five lead to the game's store page, fewer to a feedback form whose text is
// kept in the data folder (the thank-you view follows only once it is written). It opens once by itself
// early in a player's career, and from the settings.
#include <functional>
#include <string>

#include "platform/Services.h"
#include "platform/ui/Panel.h"
#include "shell/FeedbackFile.h"
#include "shell/RateStars.h"

namespace tw {

class Button;
class Label;
class TextInput;
struct PageTexts;

class RattingPanelController : public Panel, public RateStarsDelegate {
 public:
  RattingPanelController(const PageTexts& texts, Services services, std::string name = "RatingPanel");

  // The store page could not be opened: the player is told.
  std::function<void()> linkFailed;

  Widget* rate = nullptr;
  Widget* stars_Rate = nullptr;
  RateStars* rateStars[5] = {};
  Label* rattingText = nullptr;
  RateStarAnimate* rateStarAnimator = nullptr;
  RateEmoji* rateEmoji = nullptr;
  Label* rate_texts[3] = {};
  Button* feedBackButton = nullptr;
  ImageId fiveStarImage = 0, feedbackImage = 0;
  Widget* feedBack_Panel = nullptr;
  TextInput* feedback = nullptr;
  Widget* feedback_Return_Panel = nullptr;
  Button* sendButton = nullptr;
  Button* cancelButton = nullptr;
  Button* closeButton = nullptr;
  Button* backButton = nullptr;
  Label* feedbackError = nullptr;  // the form's line when the text could not be kept

  void OnClickRateAction(int index) override;
  void FeedBackAction();
  void SendAction();
  void CancelFeedbackAction();
  void CloseAction();
  void BackToMainMenu();
  void FiveStarAction();

  void ApplyTexts();
  // The stars chosen last (0 before a choice).
  int ChosenStars() const { return stars_; }
  const FeedbackFile& Feedback() const { return feedbackFile_; }

 protected:
  void Shown() override;
  void Hidden() override;

 private:
  void ResetToRatingView();
  void ClearFeedbackField();

  const PageTexts& texts_;
  Services services_;
  FeedbackFile feedbackFile_;
  Label* actionLabel_ = nullptr;
  Label* formTitle_ = nullptr;
  Label* thanksTitle_ = nullptr;
  Label* thanksText_ = nullptr;
  int stars_ = 0;
};

}  // namespace tw
