#pragma once
// The roulette wheel's motion to the server's prize, one fixed time step at a time: it turns at
// a steady speed for at least a second until it passes near the target angle, snaps to the
// target, then coasts to rest under a steady deceleration. From 1440 degrees per second at -480
// the coast is three seconds and six whole turns, so the wheel comes to rest at the target.
// Angles are degrees about the axis facing the viewer, kept from 0 to under 360. Plain logic with
// no engine; the roulette dialog steps it and writes the angle to the board.

namespace Orvessa::Shop {

class WheelMotion {
public:
  static constexpr double kFixedStep = 0.02;  // seconds: the engine's physics step
  static constexpr double kSpeed = 1440.0;    // degrees per second while turning
  static constexpr double kAcceleration = -480.0;
  static constexpr double kMinimumSpinSeconds = 1.0;
  static constexpr double kSnapDegrees = 15.0;

  WheelMotion(double startAngle, double targetAngle);

  // One fixed step of dt seconds; nothing once at rest.
  void Step(double dt);
  bool IsResting() const { return m_Phase == Phase::Resting; }
  bool IsCoasting() const { return m_Phase == Phase::Coasting; }
  double Angle() const { return m_Angle; }
  double TargetAngle() const { return m_Target; }
  double SpinSeconds() const { return m_Elapsed; }
  int CoastSteps() const { return m_CoastSteps; }

  // The angle between two turns about the viewer axis (0 to 180), as the angle between their
  // rotations: 0 when they are within a millionth of each other.
  static double AngleBetween(double a, double b);
  static double Normalized(double degrees);

private:
  enum class Phase { Turning, Coasting, Resting };
  void Coast(double dt);

  Phase m_Phase = Phase::Turning;
  double m_Angle;
  double m_Target;
  double m_Speed = kSpeed;
  double m_Elapsed = 0.0;
  int m_CoastSteps = 0;
};

}  // namespace Orvessa::Shop
