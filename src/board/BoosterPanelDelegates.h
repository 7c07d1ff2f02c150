#pragma once
// How the booster panels (more hints, more shuffles) and the two dead-end panels report to the game page,
// one interface per panel. The game page's controller implements all four.
namespace tw {

class HintDelegate {
 public:
  virtual ~HintDelegate() = default;
  virtual void OnHintPanelEnable() = 0;
  // final is -1 when no coins were spent in the panel.
  virtual void OnHintPanelDisable(int intial, int final) = 0;
};

class ShuffleDelegate {
 public:
  virtual ~ShuffleDelegate() = default;
  virtual void OnShufflePanelEnable() = 0;
  virtual void OnShufflePanelDisable(int intial, int final) = 0;
};

class OutOfMovementDelegate {
 public:
  virtual ~OutOfMovementDelegate() = default;
  virtual void OutOfMovementPanelEnable() = 0;
  virtual void OutOfMovementPanelDisable() = 0;
  // Uses a shuffle when there is one, otherwise opens the shuffle panel.
  virtual void ShuffleActionOutOfMovements() = 0;
};

class StillOutOfMovementDelegate {
 public:
  virtual ~StillOutOfMovementDelegate() = default;
  virtual void RestartGameAction() = 0;
  virtual void ShuffleActionOutOfMovements() = 0;
  // The second dead-end panel never calls these: it leaves the timer running.
  virtual void OutOfMovementPanelEnable() = 0;
  virtual void OutOfMovementPanelDisable() = 0;
};

// The panel of a dead end that no shuffle can mend: the tiles left cannot be cleared whatever their faces.
class NoClearableDealDelegate {
 public:
  virtual ~NoClearableDealDelegate() = default;
  virtual void UndoAction() = 0;
  virtual void RestartGameAction() = 0;
};

}  // namespace tw
