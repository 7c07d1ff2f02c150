#include "shell/PlayAutomation.h"

#include "platform/ui/Panel.h"
#include "shell/LoadingScreen.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "board/BoardCursor.h"
#include "board/BoardPicker.h"
#include "board/GameController.h"
#include "board/HintMarker.h"
#include "board/TileHover.h"
#include "platform/Camera.h"
#include "platform/Preferences.h"
#include "platform/base/JsonLimits.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/Timer.h"
#include "progress/TimerStar.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GamePanel.h"

namespace tw {
namespace {

nlohmann::json CoordJson(const Tile& t) {
  return {{"layer", t.layerIndex}, {"grid", t.girdType}, {"xPos", t.xPos}, {"yPos", t.yPos}};
}

nlohmann::json MarkerJson(const SceneObject* marker) {
  const auto* tile = marker ? dynamic_cast<const Tile*>(marker->Parent()) : nullptr;
  if (!tile || !marker->ActiveSelf() || tile->hintSystemObject != marker) return nullptr;
  return CoordJson(*tile);
}

int IntField(const nlohmann::json& req, const char* key) {
  const auto it = req.find(key);
  if (it == req.end() || !it->is_number_integer()) throw std::invalid_argument(std::string("\"") + key +
                                                                               "\" must be an integer");
  if (!ExactInt32(*it)) throw std::invalid_argument(std::string("\"") + key + "\" is out of range");
  return *ExactInt32(*it);
}

}  // namespace

bool TileTapPoint(const GameController& controller, const Tile& tile, const Camera& camera, const Canvas& canvas,
                  Vec2& point) {
  BoardPicker picker(const_cast<GameController&>(controller), camera);
  const Vec3 c = tile.WorldPosition();
  // The centre first, then a lattice over the footprint, inner points before the edges.
  static const float kSteps[] = {0, -0.2f, 0.2f, -0.4f, 0.4f};
  bool found = false;
  for (float dz : kSteps)
    for (float dx : kSteps) {
      const Vec3 p{c.x + dx * Tile::width, c.y, c.z + dz * Tile::height};
      const Vec2 px = camera.WorldToScreen(p);
      if (picker.TileAtScreen(px) != &tile) continue;
      const Vec2 at = canvas.Space().ToCanvas(px);
      if (!canvas.IsPointerOverWidget(at)) {
        point = at;
        return true;
      }
      if (!found) point = at;
      found = true;
    }
  return found;
}

nlohmann::json DumpPlay(const GameController& gc, const GamePageHud& hud, const Camera& camera) {
  nlohmann::json selected = nlohmann::json::array();
  for (const Tile* t : gc.GetAllEnabledTiles())
    if (t->isSelected) selected.push_back(CoordJson(*t));
  nlohmann::json timer = nullptr;
  if (const Timer* tm = hud.timer) {
    int lit = 0;
    for (const TimerStar* s : tm->stars) lit += s && s->isEnabled;
    timer = {{"text", tm->timerText ? tm->timerText->text : ""},
             {"time", tm->time},
             {"litStars", lit},
             {"timerStar", tm->timerStar},
             {"paused", tm->isPause},
             {"stopped", tm->isStop},
             {"duration", tm->stars_duration},
             {"fills", {tm->FillAmount(0), tm->FillAmount(1), tm->FillAmount(2)}}};
  }
  const Preferences* prefs = gc.services.prefs;
  auto count = [prefs](const char* key) { return prefs ? prefs->GetInt(key, 0) : 0; };
  nlohmann::json panels = nlohmann::json::array();
  for (const Panel* p : hud.Panels())
    if (p && p->ActiveSelf()) panels.push_back(p->Name());
  nlohmann::json removed = nullptr;
  if (!gc.allselectedTiles.empty() && hud.removedCardImage1 && hud.removedCardImage1->ActiveSelf())
    removed = CoordJson(*gc.allselectedTiles.back());
  auto tileOrNull = [](const Tile* t) { return t ? CoordJson(*t) : nlohmann::json(nullptr); };
  const Vec3 cam = camera.WorldPosition();
  return {{"waiting", gc.tempselectedtile ? CoordJson(*gc.tempselectedtile) : nlohmann::json(nullptr)},
          {"selected", std::move(selected)},
          {"isHint", gc.isHint},
          {"hintMarkers", {MarkerJson(hud.hintSystem_1), MarkerJson(hud.hintSystem_2)}},
          {"timer", std::move(timer)},
          {"counts", {{"Hint", count("Hint")}, {"Shuffle", count("Shuffle")}, {"Coins", count("Coins")}}},
          {"hintLabel", hud.hintCountText ? hud.hintCountText->text : ""},
          {"shuffleLabel", hud.shuffleCountText ? hud.shuffleCountText->text : ""},
          {"shuffleHighlight", hud.shuffleHighlight && hud.shuffleHighlight->ActiveSelf()},
          {"removedCount", gc.allselectedTiles.size()},
          {"removedPairShows", removed},
          {"tilesLeft", gc.Occupancy().Count()},
          {"animating", hud.MatchFlying()},
          {"loadingScreen", hud.loadingPanel && hud.loadingPanel->Covering()},
          {"adjustingCamera", gc.CameraFitting()},
          {"deadEndCount", gc.noofTimesCheckerCalled},
          {"panels", std::move(panels)},
          {"layout", hud.Wide() ? "wide" : "portrait"},
          {"camera", {{"x", cam.x}, {"z", cam.z}, {"size", camera.orthographicSize}}},
          {"cursor", tileOrNull(hud.boardCursor ? hud.boardCursor->Current() : nullptr)},
          {"hover", tileOrNull(hud.tileHover ? hud.tileHover->Current() : nullptr)}};
}

void RegisterPlayAutomation(GameContext& context, GameController& gc, GamePageHud& hud) {
  Camera* camera = &context.camera;
  Canvas* canvas = &context.canvas;
  if (context.addCommand) {
    auto tap = context.tap;
    context.addCommand("tap_tile", [&gc, camera, canvas, tap](const nlohmann::json& req) -> nlohmann::json {
      const TileCoord coord{IntField(req, "layer"), IntField(req, "grid"), IntField(req, "xPos"),
                            IntField(req, "yPos")};
      if (!IsValidCoord(coord)) throw std::invalid_argument("no such tile slot");
      const Tile* tile = gc.TileAt(coord);
      if (!tile || !tile->ActiveInHierarchy()) throw std::invalid_argument("that tile is not on the board");
      Vec2 p;
      if (!TileTapPoint(gc, *tile, *camera, *canvas, p))
        throw std::invalid_argument("that tile is covered everywhere by other tiles");
      if (!tap) throw std::runtime_error("no tap input path in this mode");
      const Widget* over = canvas->WidgetAt(p);
      nlohmann::json answer = {{"x", p.x}, {"y", p.y}, {"widget", over ? nlohmann::json(over->PathName()) : nullptr}};
      tap(p.x, p.y);
      return answer;
    });
  }
  if (context.addDumpSection)
    context.addDumpSection("play", [&gc, &hud, camera] { return DumpPlay(gc, hud, *camera); });
}

}  // namespace tw
