/*
 * Connects the board to the automation hooks with a command that taps a tile and a writer that
 * dumps the state of play as JSON. A tap goes from the request's coordinate to the tile, from the
 * tile to a canvas point where picking finds that same tile, and from there through the hooks'
 * Tap. The dump reads the controller, the page's widgets and the camera, and writes null for a
 * missing tile or timer. Its coordinates use the four names the command takes, so a tile from the
 * dump can be sent back as a request.
 */
#include "shell/PlayAutomation.h"

#include "platform/ui/Button.h"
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
#include "platform/base/JsonWriter.h"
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

void WriteCoord(JsonWriter& out, const Tile& t) {
  out.BeginObject()
      .Key("grid").Int(t.girdType)
      .Key("layer").Int(t.layerIndex)
      .Key("xPos").Int(t.xPos)
      .Key("yPos").Int(t.yPos)
      .EndObject();
}

void WriteTileOrNull(JsonWriter& out, const Tile* t) {
  if (t) WriteCoord(out, *t);
  else out.Null();
}

// The tile that shows a hint marker, or null when the marker is not on a tile.
const Tile* MarkedTile(const SceneObject* marker) {
  const auto* tile = marker ? dynamic_cast<const Tile*>(marker->Parent()) : nullptr;
  // A marker counts only while it is active itself and its parent tile still names it as its own
  // hintSystemObject; hanging under a tile is not enough.
  if (!tile || !marker->ActiveSelf() || tile->hintSystemObject != marker) return nullptr;
  return tile;
}

void WriteTimer(JsonWriter& out, const Timer* tm) {
  if (!tm) {
    out.Null();
    return;
  }
  int lit = 0;
  // Each lit star adds 1; a null entry counts as not lit.
  for (const TimerStar* s : tm->stars) lit += s && s->isEnabled;
  out.BeginObject()
      .Key("duration").Number(tm->stars_duration)
      .Key("fills").BeginArray().Number(tm->FillAmount(0)).Number(tm->FillAmount(1)).Number(tm->FillAmount(2)).EndArray()
      .Key("litStars").Int(lit)
      .Key("paused").Bool(tm->isPause)
      .Key("stopped").Bool(tm->isStop)
      .Key("text").String(tm->timerText ? tm->timerText->text : std::string())
      .Key("time").Number(tm->time)
      .Key("timerStar").Int(tm->timerStar)
      .EndObject();
}

// The still-winnable answer the board follows: "off" while no aid asks for it.
void WriteWinnability(JsonWriter& out, const GameController& gc, const GamePageHud& hud) {
  // The tracker must exist by the time of a dump, as it is dereferenced directly.
  const WinnabilityTracker& w = *gc.winnability;
  // Following is asked first, so whatever Verdict holds is not reported while nothing is being
  // followed. Any verdict other than the two named ones comes out as "unknown".
  const char* verdict = !w.Following()                              ? "off"
                        : w.Verdict() == Winnability::Winnable   ? "winnable"
                        : w.Verdict() == Winnability::Unwinnable ? "unwinnable"
                                                                 : "unknown";
  out.BeginObject().Key("mark").Bool(hud.winnableMark && hud.winnableMark->ActiveInHierarchy()).Key("plan").BeginArray();
  // Each step of the plan is a pair of tiles, written as an array of two coordinates; an empty
  // plan gives an empty array.
  for (const auto& [a, b] : w.Plan()) {
    out.BeginArray();
    WriteCoord(out, *a);
    WriteCoord(out, *b);
    out.EndArray();
  }
  out.EndArray().Key("verdict").String(verdict).EndObject();
}

// Reads a required integer. A missing key, a value such as 2.0 or "2", and a number that does not
// fit 32 bits each throw invalid_argument with the key's name in the message.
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
  // The picker wants a controller it may change, while this function takes a const one, hence the
  // cast.
  BoardPicker picker(const_cast<GameController&>(controller), camera);
  const Vec3 c = tile.WorldPosition();
  // The centre first, then a lattice over the footprint, inner points before the edges.
  static const float kSteps[] = {0, -0.2f, 0.2f, -0.4f, 0.4f};
  bool found = false;
  // dz is the outer loop, so the whole row through the centre is tried before the other rows, 25
  // points at most. An offset of 0.4 lies a tenth of the tile's size inside its edge.
  for (float dz : kSteps)
    for (float dx : kSteps) {
      const Vec3 p{c.x + dx * Tile::width, c.y, c.z + dz * Tile::height};
      const Vec2 px = camera.WorldToScreen(p);
      // Picking decides, not geometry: a point counts only if a tap there would choose this tile
      // and not one drawn over it.
      if (picker.TileAtScreen(px) != &tile) continue;
      const Vec2 at = canvas.Space().ToCanvas(px);
      if (!canvas.IsPointerOverWidget(at)) {
        point = at;
        return true;
      }
      // Only the first point under a widget is kept, as a fallback. The search goes on, and a
      // later free point overwrites it; if none turns up, the result is still true with the
      // covered point.
      if (!found) point = at;
      found = true;
    }
  return found;
}

void DumpPlay(JsonWriter& out, const GameController& gc, const GamePageHud& hud, const Camera& camera) {
  const Preferences* prefs = gc.services.prefs;
  // Without preferences, or for a key not stored yet, the count is 0.
  auto count = [prefs](const char* key) { return prefs ? prefs->GetInt(key, 0) : 0; };
  const Vec3 cam = camera.WorldPosition();
  // The emptiness test comes first because removedPairShows below takes the last element of this
  // list, which must not be done on an empty one.
  const bool removedShows =
      !gc.allselectedTiles.empty() && hud.removedCardImage1 && hud.removedCardImage1->ActiveSelf();
  // Keys in sorted order, as the answer's other objects have them.
  out.BeginObject()
      .Key("adjustingCamera").Bool(gc.CameraFitting())
      .Key("animating").Bool(hud.MatchFlying())
      .Key("travelling").Bool(gc.TilesTravelling())
      .Key("camera").BeginObject()
      .Key("size").Number(camera.orthographicSize)
      .Key("x").Number(cam.x)
      .Key("z").Number(cam.z)
      .EndObject()
      .Key("counts").BeginObject()
      .Key("Coins").Int(count("Coins"))
      .Key("Hint").Int(count("Hint"))
      .Key("Shuffle").Int(count("Shuffle"))
      .EndObject()
      .Key("cursor");
  WriteTileOrNull(out, hud.boardCursor ? hud.boardCursor->Current() : nullptr);
  out.Key("deadEndCount").Int(gc.noofTimesCheckerCalled)
      .Key("hintLabel").String(hud.hintCountText ? hud.hintCountText->text : std::string())
      .Key("hintMarkers").BeginArray();
  WriteTileOrNull(out, MarkedTile(hud.hintSystem_1));
  WriteTileOrNull(out, MarkedTile(hud.hintSystem_2));
  out.EndArray().Key("hover");
  WriteTileOrNull(out, hud.tileHover ? hud.tileHover->Current() : nullptr);
  out.Key("isHint").Bool(gc.isHint)
      .Key("layout").String(hud.Wide() ? "wide" : "portrait")
      .Key("loadingScreen").Bool(hud.loadingPanel && hud.loadingPanel->Covering())
      .Key("panels").BeginArray();
  // Lists the names of the panels that are active now, in the order of Panels(), skipping null
  // entries.
  for (const Panel* p : hud.Panels())
    if (p && p->ActiveSelf()) out.String(p->Name());
  out.EndArray()
      .Key("removedCount").UInt(gc.allselectedTiles.size())
      .Key("removedPairShows");
  WriteTileOrNull(out, removedShows ? gc.allselectedTiles.back() : nullptr);
  out.Key("selected").BeginArray();
  for (const Tile* t : gc.SelectedTiles()) WriteCoord(out, *t);
  out.EndArray()
      .Key("shuffleHighlight").Bool(hud.shuffleHighlight && hud.shuffleHighlight->ActiveSelf())
      .Key("shuffleLabel").String(hud.shuffleCountText ? hud.shuffleCountText->text : std::string())
      .Key("tilesLeft").Int(gc.Occupancy().Count())
      .Key("timer");
  WriteTimer(out, hud.timer);
  out.Key("waiting");
  WriteTileOrNull(out, gc.tempselectedtile);
  out.Key("winnable");
  WriteWinnability(out, gc, hud);
  out.Key("wrongPair").BeginArray();
  for (const Tile* t : gc.WrongPairFlashing()) WriteCoord(out, *t);
  out.EndArray();
  out.EndObject();
}

void RegisterPlayAutomation(GameContext& context, GameController& gc, GamePageHud& hud) {
  Camera* camera = &context.camera;
  Canvas* canvas = &context.canvas;
  AutomationHooks* automation = context.automation;
  // Without hooks nothing is changed at all: the solver is not held to states either.
  if (!automation) return;
  // Stepped time: the solver's share of a frame is counted in states, so a run answers alike on any machine.
  gc.winnability->HoldToStates();
  // The command and the dump writer keep references and pointers to the controller, the page, the
  // camera and the canvas, so these must outlive the registration.
  automation->AddCommand("tap_tile", [&gc, camera, canvas, automation](const nlohmann::json& req) -> nlohmann::json {
    const TileCoord coord{IntField(req, "layer"), IntField(req, "grid"), IntField(req, "xPos"),
                          IntField(req, "yPos")};
    // The slot is checked before TileAt is asked for it. A bad slot, a tile no longer on the board
    // and a fully covered tile each throw with a message of their own.
    if (!IsValidCoord(coord)) throw std::invalid_argument("no such tile slot");
    const Tile* tile = gc.TileAt(coord);
    if (!tile || !tile->ActiveInHierarchy()) throw std::invalid_argument("that tile is not on the board");
    Vec2 p;
    if (!TileTapPoint(gc, *tile, *camera, *canvas, p))
      throw std::invalid_argument("that tile is covered everywhere by other tiles");
    // Looked up before the tap is sent, so the answer names what lay at the point beforehand. It
    // is null on a free point and a widget's path when only a covered point was found.
    const Widget* over = canvas->WidgetAt(p);
    nlohmann::json answer = {{"x", p.x}, {"y", p.y}, {"widget", over ? nlohmann::json(over->PathName()) : nullptr}};
    automation->Tap(p.x, p.y);
    return answer;
  });
  automation->AddDumpWriter("play", [&gc, &hud, camera](JsonWriter& out) { DumpPlay(out, gc, hud, *camera); });
}

}  // namespace tw
