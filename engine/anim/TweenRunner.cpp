/*
 * Keeps tweens in reusable slots and advances them in start order. Start fills a slot, Tick steps
 * it, and Finish marks it dead; only the compaction at the end of Tick releases the tween and
 * recycles the slot. Raising the generation at that point makes old handles stop matching. Starts
 * during a tick wait in a separate list, so the list being walked stays unchanged.
 */
#include "engine/anim/TweenRunner.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The eased progress of a tween that has played all its loops.
float FinalProgress(const Tween& tween) {
  // An even number of yoyo loops ends where it began: 2 loops finish at 0, 3 at 1. Endless tweens
  // that are completed early go to 1.
  const bool endsReversed =
      tween.GetLoopType() == LoopType::Yoyo && tween.Loops() > 0 && tween.Loops() % 2 == 0;
  return endsReversed ? 0.0f : 1.0f;
}

}  // namespace

TweenHandle TweenRunner::Start(std::unique_ptr<Tween> tween) {
  if (!tween) return {};
  std::uint32_t index = 0;
  if (!m_Free.empty()) {
    index = m_Free.back();
    m_Free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_Slots.size());
    m_Slots.emplace_back();
  }
  Slot& slot = m_Slots[index];
  slot.tween = std::move(tween);
  slot.elapsed = 0.0f;
  slot.begun = false;
  slot.dead = false;
  (m_IsTicking ? m_Started : m_Active).push_back(index);
  return {index, slot.generation};
}

TweenRunner::Slot* TweenRunner::Find(TweenHandle handle) {
  // The range check also covers handles kept from before Clear emptied the slots.
  if (handle.generation == 0 || handle.index >= m_Slots.size()) return nullptr;
  Slot& slot = m_Slots[handle.index];
  return slot.generation == handle.generation && !slot.dead ? &slot : nullptr;
}

const TweenRunner::Slot* TweenRunner::Find(TweenHandle handle) const {
  return const_cast<TweenRunner*>(this)->Find(handle);
}

bool TweenRunner::IsActive(TweenHandle handle) const { return Find(handle) != nullptr; }

void TweenRunner::Finish(Slot& slot, bool complete) {
  // Marked first, so a Kill on the same handle from the callback finds nothing and cannot finish
  // the tween twice.
  slot.dead = true;
  if (!complete || !slot.tween->IsTargetAlive()) return;
  // A tween completed during its delay has not read its start value yet.
  if (!slot.begun) slot.tween->Begin();
  slot.tween->Update(slot.tween->Shape(FinalProgress(*slot.tween)));
  // The callback may start or kill tweens; the slot is already marked, so that is safe.
  if (slot.tween->m_OnComplete) {
    // Moved to a local because the callback may start tweens and reallocate m_Slots; the slot is
    // not touched afterwards.
    auto callback = std::move(slot.tween->m_OnComplete);
    callback();
  }
}

void TweenRunner::Kill(TweenHandle handle, bool complete) {
  if (Slot* slot = Find(handle)) Finish(*slot, complete);
}

int TweenRunner::KillTarget(std::uint64_t targetKey, bool complete) {
  int count = 0;
  for (auto list : {&m_Active, &m_Started}) {
    // Walks by index because a completion callback may append to the list, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < list->size(); ++i) {
      Slot& slot = m_Slots[(*list)[i]];
      if (!slot.dead && slot.tween->TargetKey() == targetKey) {
        Finish(slot, complete);
        ++count;
      }
    }
  }
  return count;
}

bool TweenRunner::HasTweens(std::uint64_t targetKey) const {
  // The dead check comes first: a free slot holds no tween to ask.
  return std::any_of(m_Slots.begin(), m_Slots.end(),
                     [&](const Slot& s) { return !s.dead && s.tween->TargetKey() == targetKey; });
}

int TweenRunner::ActiveCount() const {
  return static_cast<int>(
      std::count_if(m_Slots.begin(), m_Slots.end(), [](const Slot& s) { return !s.dead; }));
}

void TweenRunner::Clear() {
  m_Slots.clear();
  m_Active.clear();
  m_Free.clear();
  m_Started.clear();
}

bool TweenRunner::Step(Slot& slot, float delta) {
  Tween& tween = *slot.tween;
  slot.elapsed += delta;
  if (slot.elapsed < tween.m_Delay) return false;
  if (!slot.begun) {
    slot.begun = true;
    tween.Begin();
  }
  const float duration = tween.m_Duration;
  const float local = slot.elapsed - tween.m_Delay;
  // A zero-length tween ends at once, loops or not; looping it would never leave the frame.
  if (duration <= 0.0f) return true;
  const float cycles = local / duration;
  // A loop count of 0 plays once, like 1. The end value is left to Finish, which Tick calls on
  // true.
  if (tween.m_Loops >= 0 && cycles >= static_cast<float>(std::max(tween.m_Loops, 1))) return true;
  const float cycle = std::floor(cycles);
  const float fraction = cycles - cycle;
  // Odd yoyo cycles run back. With a duration of 0.6 and 0.75 s past the delay, cycles is 1.25, so
  // the fraction 0.25 becomes 0.75.
  const bool backwards =
      tween.m_LoopType == LoopType::Yoyo && static_cast<long long>(cycle) % 2 == 1;
  tween.Update(tween.Shape(backwards ? 1.0f - fraction : fraction));
  return false;
}

void TweenRunner::Tick(float scaledDelta, float unscaledDelta) {
  m_IsTicking = true;
  for (const std::uint32_t index : m_Active) {
    Slot& slot = m_Slots[index];
    if (slot.dead) continue;
    // A tween whose target is gone ends without a last update or callback.
    if (!slot.tween->IsTargetAlive()) {
      slot.dead = true;
      continue;
    }
    const float delta = slot.tween->m_IgnoreTimeScale ? unscaledDelta : scaledDelta;
    if (Step(slot, delta)) Finish(slot, true);
  }
  m_IsTicking = false;

  // Compact: free the dead, keep the start order, then add what was started during the step.
  std::erase_if(m_Active, [this](std::uint32_t index) {
    Slot& slot = m_Slots[index];
    if (!slot.dead) return false;
    slot.tween.reset();
    ++slot.generation;
    // Skips 0 on wrap-around, since that value marks an empty handle.
    if (slot.generation == 0) slot.generation = 1;
    m_Free.push_back(index);
    return true;
  });
  // Tweens started during this tick get their first step on the next one.
  m_Active.insert(m_Active.end(), m_Started.begin(), m_Started.end());
  m_Started.clear();
}

}  // namespace engine
