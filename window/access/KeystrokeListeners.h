#pragma once

#include <functional>

class QKeyEvent;

// What a screen reader says about the keys typed in the program: while it
// listens, it hears each key press and release before the program does, and
// takes for itself the keys that are its own commands.
class KeystrokeListeners {
 public:
  virtual ~KeystrokeListeners() = default;

  // Whether a screen reader listens for keys now.
  virtual bool Listening() = 0;

  // Asks whether a screen reader takes `key`. `answer` is called once, from
  // the event loop, never from within Ask; with false when the key is not a
  // screen reader's, and also when no answer could be had, since then no
  // screen reader has acted on the key.
  virtual void Ask(const QKeyEvent& key, std::function<void(bool taken)> answer) = 0;
};
