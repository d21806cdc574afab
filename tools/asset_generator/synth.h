#pragma once

#include <cmath>

#include "noise.h"

// Small building blocks of the synthesized sounds.
namespace assets {

inline constexpr double kTwoPi = 6.283185307179586;

// Frequency of a MIDI note number (69 = A 440 Hz).
inline double NoteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Waves of one period, phase in cycles (any real number).
inline double SineWave(double phase) { return std::sin(kTwoPi * phase); }
inline double SawWave(double phase) { return 2 * (phase - std::floor(phase)) - 1; }
inline double SquareWave(double phase, double duty) {
  return phase - std::floor(phase) < duty ? 1.0 : -1.0;
}
inline double TriangleWave(double phase) {
  const double f = phase - std::floor(phase);
  return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
}

// Rises over `attack` seconds, then falls away with time constant `decay`.
inline double AttackDecay(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A one-pole low-pass filter.
class LowPass {
 public:
  double Step(double input, double cutoffHz) {
    const double a = 1 - std::exp(-kTwoPi * cutoffHz / 44100.0);
    state_ += a * (input - state_);
    return state_;
  }

 private:
  double state_ = 0;
};

// White noise in -1..1.
class Noise {
 public:
  explicit Noise(uint64_t seed) : random_(seed) {}
  double Next() { return random_.Range(-1, 1); }

 private:
  Random random_;
};

}  // namespace assets
