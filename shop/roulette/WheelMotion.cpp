#include "shop/roulette/WheelMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvessa::Shop {
namespace {

constexpr double kDegreesToRadians = std::numbers::pi / 180.0;
// A speed this close to zero is at rest: the sum of the steps' decrements lands within a
// rounding error of it and must not turn the wheel back by one more step.
constexpr double kRestingSpeed = 1e-6;

}  // namespace

WheelMotion::WheelMotion(double startAngle, double targetAngle)
    : m_Angle(Normalized(startAngle)), m_Target(Normalized(targetAngle)) {}

double WheelMotion::Normalized(double degrees) {
  const double turned = std::fmod(degrees, 360.0);
  return turned < 0.0 ? turned + 360.0 : turned;
}

double WheelMotion::AngleBetween(double a, double b) {
  // The dot product of two rotations about one axis is the cosine of half their difference.
  const double dot = std::min(std::abs(std::cos((a - b) * kDegreesToRadians / 2.0)), 1.0);
  if (dot > 0.999999) return 0.0;
  return 2.0 * std::acos(dot) / kDegreesToRadians;
}

void WheelMotion::Step(double dt) {
  switch (m_Phase) {
    case Phase::Turning:
      m_Angle = Normalized(m_Angle + m_Speed * dt);
      if (m_Elapsed >= kMinimumSpinSeconds && AngleBetween(m_Angle, m_Target) < kSnapDegrees) {
        m_Angle = m_Target;
        m_Phase = Phase::Coasting;
        Coast(dt);  // the coast's first turn follows the snap before the step ends
      } else {
        m_Elapsed += dt;
      }
      break;
    case Phase::Coasting:
      Coast(dt);
      break;
    case Phase::Resting:
      break;
  }
}

void WheelMotion::Coast(double dt) {
  if (m_Speed <= kRestingSpeed) {
    m_Phase = Phase::Resting;
    return;
  }
  m_Speed += kAcceleration * dt;
  m_Angle = Normalized(m_Angle + m_Speed * dt);
  ++m_CoastSteps;
}

}  // namespace Orvessa::Shop
