/*
 * Builds a rating box with three views laid over each other and switches between them: the star
 * row with its result, the feedback form and the thank-you view. A star press arrives in
 * OnClickRateAction, which keeps the count in stars_ and points the one action button at the store
 * page or at the form. The form's text goes to feedbackFile_ with that count, and the thank-you
 * view follows a successful write. Both the constructor and Shown go through ResetToRatingView, so
 * an opening starts with no stars chosen and an empty form.
 */
#include "shell/RattingPanelController.h"

#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "shell/WebAddresses.h"

namespace tw {

using namespace page_style;

namespace {

constexpr Vec2 kBoxSize{page_style::kNarrowCardWidth, 960};

// A view covers the whole box, so it is left out of the raycasts; otherwise its empty parts would
// catch presses too.
Widget& View(Widget& parent, const std::string& name) {
  Widget& view = parent.AddChild<Widget>(name);
  view.Stretch();
  view.raycastTarget = false;
  return view;
}

Button& WideButton(Widget& parent, const std::string& name, ImageId art, Color fallback, Vec2 anchor, Vec2 offset,
                   Vec2 box) {
  Button& b = AddLabelButton(parent, name, art, fallback);
  b.Place(anchor, offset, box);
  return b;
}

}  // namespace

// The order matters: the labels and buttons must exist before ApplyTexts fills them, and the views
// before the reset picks one. The stars get their callback in Shown, not here.
RattingPanelController::RattingPanelController(const PageTexts& texts, Services services, std::string name)
    : Panel(std::move(name), 0.3f), texts_(texts), services_(services),
      feedbackFile_(services.data ? services.data->Path() : "") {
  Images* images = services.images;
  Image& box = panelObject->AddChild<Image>("Body").SetNineSlice(Load(images, "UI/panel"), Color{0.97f, 0.95f, 0.9f, 1},
                                                                  60, 40);
  box.Place({0.5f, 0.5f}, {0, 0}, kBoxSize);

  // The rating view.
  rate = &View(box, "Rate");
  // The prompt and the stars sit in the middle until a star is chosen (then the result takes the box).
  rattingText = &PlaceLabel(*rate, "Prompt", "", 72, {0.5f, 0}, {0, 250}, {kBoxSize.x - 200, 140});
  rattingText->bold = true;
  rattingText->wrap = true;
  stars_Rate = &rate->AddChild<Widget>("Stars");
  stars_Rate->Place({0.5f, 0}, {0, 450}, {780, 160});
  stars_Rate->raycastTarget = false;
  // Empty until the player picks one: gold stars before any choice would read as a rating already given.
  const ImageId star = Load(images, "UI/star_empty");
  for (int i = 0; i < 5; ++i) {
    RateStars& s = stars_Rate->AddChild<RateStars>(i + 1, star, "Star" + std::to_string(i + 1));
    // Centres the row on the third star: i = 0 lands at -300, i = 2 at 0 and i = 4 at 300. Stars
    // 140 wide at steps of 150 leave gaps of 10.
    s.Place({0.5f, 0.5f}, {(static_cast<float>(i) - 2) * 150, 0}, {140, 140});
    rateStars[i] = &s;
  }
  rateEmoji = &rate->AddChild<RateEmoji>();
  rateEmoji->Place({0.5f, 0}, {0, 70}, {220, 220});
  rateStarAnimator = &rate->AddChild<RateStarAnimate>(images);
  rateStarAnimator->Place({0.5f, 0}, {0, 330}, {700, 130});
  // The three labels share one place, so OnClickRateAction hides them all before it shows one.
  for (int i = 0; i < 3; ++i) {
    rate_texts[i] = &PlaceLabel(*rate, "Result" + std::to_string(i + 1), "", 54, {0.5f, 0}, {0, 500},
                                {kBoxSize.x - 140, 220}, TextAlign::Center, kMuted);
    rate_texts[i]->wrap = true;
  }
  fiveStarImage = Load(images, "UI/button_green");
  feedbackImage = Load(images, "UI/button_blue");
  feedBackButton = &WideButton(*rate, "Action", fiveStarImage, Color{0.3f, 0.65f, 0.35f, 1}, {0.5f, 1}, {0, -90},
                               {560, 150});
  actionLabel_ = feedBackButton->FindAs<Label>("Text");

  // The feedback form.
  feedBack_Panel = &View(box, "Feedback");
  formTitle_ = &PlaceLabel(*feedBack_Panel, "Title", "", 62, {0.5f, 0}, {0, 90}, {kBoxSize.x - 200, 130});
  formTitle_->bold = true;
  formTitle_->wrap = true;
  feedback = &feedBack_Panel->AddChild<TextInput>("Text");
  feedback->Place({0.5f, 0}, {0, 260}, {kBoxSize.x - 140, 150});
  feedback->maxLength = static_cast<int>(FeedbackFile::kMaxLetters);
  feedback->onSubmit = [this](const std::string&) { SendAction(); };
  feedbackError = &PlaceLabel(*feedBack_Panel, "Error", "", 46, {0.5f, 0}, {0, 440}, {kBoxSize.x - 140, 130},
                              TextAlign::Center, Color{0.75f, 0.2f, 0.15f, 1});
  feedbackError->wrap = true;
  sendButton = &WideButton(*feedBack_Panel, "Send", fiveStarImage, Color{0.3f, 0.65f, 0.35f, 1}, {0.5f, 1},
                           {0, -260}, {520, 140});
  sendButton->onClick = [this] { SendAction(); };
  // Cancel sits at -90 and Send at -260: 170 apart with a height of 140, which leaves 30 between
  // them.
  cancelButton = &WideButton(*feedBack_Panel, "Cancel", Load(images, "UI/button_neutral"), Color{0.6f, 0.6f, 0.62f, 1},
                             {0.5f, 1}, {0, -90}, {520, 140});
  cancelButton->FindAs<Label>("Text")->color = kInk;
  cancelButton->onClick = [this] { CancelFeedbackAction(); };

  // The thank-you view.
  feedback_Return_Panel = &View(box, "Thanks");
  thanksTitle_ = &PlaceLabel(*feedback_Return_Panel, "Title", "", 80, {0.5f, 0}, {0, 160}, {kBoxSize.x - 200, 140});
  thanksTitle_->bold = true;
  thanksText_ = &PlaceLabel(*feedback_Return_Panel, "Message", "", 54, {0.5f, 0}, {0, 360}, {kBoxSize.x - 160, 260},
                            TextAlign::Center, kMuted);
  thanksText_->wrap = true;
  backButton = &WideButton(*feedback_Return_Panel, "Back", feedbackImage, Color{0.3f, 0.45f, 0.75f, 1}, {0.5f, 1},
                           {0, -90}, {560, 150});
  backButton->onClick = [this] { BackToMainMenu(); };

  closeButton = &AddCloseButton(box, images);
  closeButton->onClick = [this] { CloseAction(); };

  ApplyTexts();
  ResetToRatingView();
}

// Can run again while the panel is in use, because what depends on the state follows it: the
// action label goes by stars_, and the error line is refilled only if it already shows an error,
// as an empty line means no failure.
void RattingPanelController::ApplyTexts() {
  rattingText->text = texts_.fiveStarText;
  rate_texts[0]->text = texts_.ratetext_1;
  rate_texts[1]->text = texts_.ratetext_2;
  rate_texts[2]->text = texts_.ratetext_3;
  actionLabel_->text = stars_ == 5 ? texts_.fiveStarButtonText : texts_.feedbackText;
  formTitle_->text = texts_.sendDialogueText;
  sendButton->FindAs<Label>("Text")->text = texts_.sendText;
  cancelButton->FindAs<Label>("Text")->text = texts_.cancelText;
  thanksTitle_->text = texts_.thanktext;
  thanksText_->text = texts_.feedbackFinish_text;
  backButton->FindAs<Label>("Text")->text = texts_.backtohometext;
  if (!feedbackError->text.empty()) feedbackError->text = texts_.feedbackFailedText;
}

// The reset drops a choice or a half-typed text left from the last showing.
void RattingPanelController::Shown() {
  ResetToRatingView();
  for (RateStars* s : rateStars) s->callback = this;
}

void RattingPanelController::Hidden() { feedback->Unfocus(); }

void RattingPanelController::ClearFeedbackField() {
  feedback->text.clear();
  feedbackError->text.clear();
  // Only a field the player can see takes the keys.
  if (feedBack_Panel->ActiveInHierarchy()) feedback->Focus();
  else feedback->Unfocus();
}

// The form is switched off before the field is cleared, because ClearFeedbackField focuses a field
// that is still visible; the other way round, the hidden form would keep the focus.
void RattingPanelController::ResetToRatingView() {
  feedBack_Panel->SetActive(false);
  feedback_Return_Panel->SetActive(false);
  ClearFeedbackField();
  rate->SetActive(true);
  stars_Rate->SetActive(true);
  rattingText->SetActive(true);
  rateEmoji->SetActive(false);
  feedBackButton->SetActive(false);
  rateStarAnimator->SetActive(false);
  for (Label* l : rate_texts) l->SetActive(false);
  stars_ = 0;
}

// Expects 1 to 5. The row disappears with the press, so another choice needs a reset first.
void RattingPanelController::OnClickRateAction(int index) {
  stars_ = index;
  stars_Rate->SetActive(false);
  rattingText->SetActive(false);
  feedBackButton->SetActive(true);
  rateStarAnimator->SetActive(true);
  rateStarAnimator->AnimateRate(index);
  rateEmoji->SetActive(true);
  rateEmoji->AnimateEmoji(index);
  // One handler only: a later choice replaces the earlier one's.
  if (index == 5) feedBackButton->onClick = [this] { FiveStarAction(); };
  else feedBackButton->onClick = [this] { FeedBackAction(); };
  feedBackButton->image = index == 5 ? fiveStarImage : feedbackImage;
  actionLabel_->text = index == 5 ? texts_.fiveStarButtonText : texts_.feedbackText;
  for (Label* l : rate_texts) l->SetActive(false);
  // 1 and 2 stars show the first text, 3 and 4 the second, 5 the third: index 4 fails < 3, passes
  // < 5 and picks rate_texts[1].
  rate_texts[index < 3 ? 0 : index < 5 ? 1 : 2]->SetActive(true);
}

// Leaves stars_ alone, as SendAction writes it beside the text. The field takes the focus after
// its form is switched on.
void RattingPanelController::FeedBackAction() {
  rate->SetActive(false);
  feedBack_Panel->SetActive(true);
  feedbackError->text.clear();
  feedback->Focus();
}

// Shared by the Send button and the field's submit, so an empty text is turned away here for both.
// Without a clock the entry gets time 0.
void RattingPanelController::SendAction() {
  if (feedback->text.empty()) return;
  const int64_t now = services_.clock ? services_.clock->UtcSeconds() : 0;
  if (!feedbackFile_.Append(now, stars_, feedback->text)) {
    // The player keeps the text to try again; nothing is thanked for that was not kept.
    LogError("RattingPanelController", "the feedback could not be written to " + feedbackFile_.Path());
    feedbackError->text = texts_.feedbackFailedText;
    return;
  }
  feedBack_Panel->SetActive(false);
  feedback_Return_Panel->SetActive(true);
  ClearFeedbackField();
}

// The first clear still finds the form visible and focuses the field; the reset then hides the
// form and clears again, which takes the focus away.
void RattingPanelController::CancelFeedbackAction() {
  ClearFeedbackField();
  ResetToRatingView();
}

void RattingPanelController::CloseAction() { Hide(); }

void RattingPanelController::BackToMainMenu() { Hide(); }

void RattingPanelController::FiveStarAction() {
  LogLine("RattingPanelController", "5 star");
  const std::string url = GameWebAddresses(services_.prefs).store;
  if (!UrlOpener::IsWebAddress(url)) {
    LogWarning("RattingPanelController", "the store address is not a web address; nothing opened");
    return;
  }
  // A missing opener counts as a failed opening: the test stops at the null pointer and takes the
  // same branch.
  if (!services_.urls || !services_.urls->Open(url)) {
    LogError("RattingPanelController", "could not open " + url);
    if (linkFailed) linkFailed();
  }
}

}  // namespace tw
