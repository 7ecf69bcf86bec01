#pragma once
// The store set-up as far as the home screen needs it now: a stand-in whose set-up only logs
// that it is not there yet. The roulette, piggy bank and offers are the shop's (shop/).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

class Dialog;

namespace engine {
class Label;
}

namespace Orvessa::Home {

// The store set-up of one arrival. Stand-in: there is no store yet, so the set-up fails at
// once; the home start-up then goes on with the buy buttons disabled.
class ShopController : public engine::Component {
public:
  virtual void Initialize();
  // The set-up of this arrival has succeeded; never set back.
  virtual bool Initialized() const { return m_Initialized; }
  // The set-up of this arrival has failed (it may be tried again at the next arrival).
  virtual bool InitializeFailed() const { return m_Failed; }

protected:
  bool m_Initialized = false;
  bool m_Failed = false;
};

}  // namespace Orvessa::Home
