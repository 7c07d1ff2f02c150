#include "services/SponsoredBreakProvider.h"

#include <algorithm>
#include <stdexcept>

#include "services/SponsoredBreakCards.h"
#include "services/SponsoredBreakPanel.h"

namespace tw {

// Shared by the provider and its ads, so that an ad outliving the provider (or the other way round) reports
// nothing rather than reaching into a gone object.
struct SponsoredBreakProvider::State {
  Preferences* prefs = nullptr;
  SponsoredBreakPanel* panel = nullptr;
  std::weak_ptr<int> panelLife;
  SponsoredBreakCards* cards = nullptr;
  std::optional<AdAvailability>* override = nullptr;
  double time = 0;
  std::function<void()> initComplete;  // runs at the next frame
  AdRequest lastRequest;
  struct Due {
    double at;
    std::function<void()> report;
    const void* ad;
  };
  std::vector<Due> due;
  const void* onScreen = nullptr;  // the ad whose break is showing

  AdAvailability Availability() const { return AdSettings::Availability(prefs, override ? *override : std::nullopt); }
  bool PanelThere() const { return panel && !panelLife.expired(); }
};

namespace {

class SponsoredBreakAd : public RewardedAd {
 public:
  explicit SponsoredBreakAd(std::shared_ptr<SponsoredBreakProvider::State> state) : state_(std::move(state)) {}
  ~SponsoredBreakAd() override {
    std::erase_if(state_->due, [this](const auto& d) { return d.ad == this; });
    if (state_->onScreen == this) {
      state_->onScreen = nullptr;
      if (state_->PanelThere()) state_->panel->Forget();
    }
  }

  void LoadAd(const AdRequest& request) override {
    state_->lastRequest = request;
    loaded_ = false;
    shown_ = false;
    const bool fills = state_->Availability() != AdAvailability::None;
    state_->due.push_back({state_->time + AdSettings::kLoadSeconds,
                           [this, fills] {
                             if (fills) {
                               loaded_ = true;
                               if (handlers.OnAdLoaded) handlers.OnAdLoaded();
                             } else if (handlers.OnAdFailedToLoad) {
                               handlers.OnAdFailedToLoad("no sponsored break to show right now");
                             }
                           },
                           this});
  }

  bool IsLoaded() const override { return loaded_ && !shown_; }

  void Show() override {
    if (!IsLoaded()) throw std::runtime_error("the break is not loaded");
    shown_ = true;  // used up, whatever follows
    if (state_->Availability() == AdAvailability::FailToShow || !state_->PanelThere() || !state_->cards ||
        state_->panel->IsShown()) {
      if (handlers.OnAdFailedToShow) handlers.OnAdFailedToShow("the break could not be put on screen");
      return;
    }
    state_->onScreen = this;
    const float seconds = static_cast<float>(AdSettings::BreakSeconds(state_->prefs));
    std::shared_ptr<SponsoredBreakProvider::State> state = state_;
    state_->panel->Begin(
        state_->cards->Next(), seconds,
        [this] {
          if (handlers.OnUserEarnedReward) handlers.OnUserEarnedReward();
        },
        [this, state] {
          if (state->onScreen == this) state->onScreen = nullptr;
          if (handlers.OnAdClosed) handlers.OnAdClosed();
        });
    if (handlers.OnAdOpening) handlers.OnAdOpening();
  }

 private:
  std::shared_ptr<SponsoredBreakProvider::State> state_;
  bool loaded_ = false;
  bool shown_ = false;
};

}  // namespace

SponsoredBreakProvider::SponsoredBreakProvider(Preferences* prefs, SponsoredBreakPanel* panel,
                                               std::unique_ptr<SponsoredBreakCards> cards, std::string name)
    : SceneObject(std::move(name)), cards_(std::move(cards)), state_(std::make_shared<State>()) {
  WantUpdates();
  state_->prefs = prefs;
  state_->panel = panel;
  if (panel) state_->panelLife = panel->LifeToken();
  state_->cards = cards_.get();
  state_->override = &availabilityOverride;
}

SponsoredBreakProvider::~SponsoredBreakProvider() {
  // Ads still held elsewhere go quiet: nothing is due any more, and the override is gone with the provider.
  state_->due.clear();
  state_->initComplete = nullptr;
  state_->override = nullptr;
  state_->cards = nullptr;
}

AdAvailability SponsoredBreakProvider::Availability() const { return state_->Availability(); }

void SponsoredBreakProvider::SetRequestConfiguration(const std::vector<std::string>&) {
  // Our own breaks are the same for every device: there are no test devices to tell apart.
}

void SponsoredBreakProvider::Initialize(std::function<void()> onComplete) { state_->initComplete = std::move(onComplete); }

std::unique_ptr<RewardedAd> SponsoredBreakProvider::CreateRewardedAd(const std::string&) {
  return std::make_unique<SponsoredBreakAd>(state_);
}

const AdRequest& SponsoredBreakProvider::LastRequest() const { return state_->lastRequest; }

void SponsoredBreakProvider::Update(float dt) {
  state_->time += std::max(0.0f, dt);
  if (auto done = std::move(state_->initComplete)) {
    state_->initComplete = nullptr;
    done();
  }
  // Reports may drop or add ads (and so entries): take the due ones out first.
  std::vector<State::Due> now;
  std::erase_if(state_->due, [&](State::Due& d) {
    if (d.at > state_->time) return false;
    now.push_back(std::move(d));
    return true;
  });
  for (State::Due& d : now) d.report();
}

}  // namespace tw
