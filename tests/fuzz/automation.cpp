// Fuzz target: request lines through the automation protocol, as `tilewise --automate` reads them from
// standard input, answered by the built-in commands on a headless world. Every line must get one answer
// that is a JSON object with "ok", written as one valid line.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Automation.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace {

// The smallest host: a real world stepped at the fixed rate, but at most a few frames per request, since the
// protocol's own bounds are what is under test, not the frame loop.
class Host : public tw::AutomationHost {
 public:
  explicit Host(tw::Services services) : world_(services) {
    world_.Root().AddChild("Menu").AddChild("Play");
    world_.Root().AddChild("Panel").SetActive(false);
  }
  void StepFrames(int n) override {
    for (int i = 0; i < n && i < 4; ++i) world_.Step(1.0f / 60);
  }
  void AdvanceSeconds(double s) override {
    for (int i = 0; i < 4 && s > 0; ++i, s -= 1.0 / 60) world_.Step(1.0f / 60);
  }
  tw::World& GetWorld() override { return world_; }

 private:
  tw::World world_;
};

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    tw::SetLogSink([](std::string_view) {});
    return true;
  }();
  (void)quiet;
  auto prefs = tw::Preferences::InMemory();
  tw::Services services;
  services.prefs = prefs.get();
  Host host(services);
  tw::Automation automation(host);
  automation.RegisterDumpSection("wallet", [&] { return nlohmann::json{{"coins", prefs->GetInt("Coins")}}; });

  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  Check(automation.Run(in, out) == 0);
  std::istringstream answers(out.str());
  for (std::string line; std::getline(answers, line);) {
    const nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
    Check(answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean());
    if (!answer["ok"].get<bool>()) Check(answer["error"].is_string() && answer["error"].get<std::string>().size() < 400);
  }
  return 0;
}
