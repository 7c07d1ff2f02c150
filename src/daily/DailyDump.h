#pragma once
// The `daily` section of the automation dump: the challenge selection and calendar, the reward track.
#include <nlohmann/json.hpp>

namespace tw {

class DailyChallengesController;
class DailyRewardController;
class RewardTimer;

nlohmann::json DumpDaily(const DailyChallengesController* challenges, DailyRewardController* rewards,
                         const RewardTimer* timer);

}  // namespace tw
