/*
 * Synthesizes three mono sound effects (an explosion, a key click and a fanfare) into Sounds sized
 * by MonoOfSeconds and filled sample by sample from the time t = i / kSampleRate. The building
 * blocks come from synth.h: waves whose phase is counted in cycles, AttackDecay envelopes,
 * one-pole LowPass filters and seeded Noise. Explosion and Fanfare pass their final sum through
 * tanh, which rounds off peaks where layers or chord notes pile up.
 */
#include <algorithm>

#include "audio.h"
#include "synth.h"

namespace assets {
namespace {

Sound MonoOfSeconds(double seconds) {
  Sound sound;
  // The sample count is truncated toward zero, and the samples start at zero so callers can add
  // into them.
  sound.samples.resize(static_cast<size_t>(seconds * kSampleRate));
  return sound;
}

// Brass-like: odd and even harmonics that brighten as the note swells.
double BrassTone(double phase, double brightness) {
  double value = 0;
  for (int harmonic = 1; harmonic <= 6; ++harmonic)
    value += SineWave(phase * harmonic) * std::pow(brightness, harmonic - 1) / harmonic;
  return value * 0.6;
}

}  // namespace

Sound Explosion() {
  Sound sound = MonoOfSeconds(1.4);
  Noise noise(31);
  Random crackles(47);
  LowPass rumble, body;
  double thumpPhase = 0;
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = double(i) / kSampleRate;
    // The blast: noise whose brightness falls from a roar to a rumble.
    const double cutoff = 200 + 5000 * std::exp(-t / 0.18);
    // At t = 0 the cutoff is 5200 Hz; after 0.18 s it is about 200 + 1839 = 2039 Hz.
    double blast = body.Step(noise.Next(), cutoff) * AttackDecay(t, 0.004, 0.38);
    blast += rumble.Step(noise.Next(), 120) * 2.5 * AttackDecay(t, 0.02, 0.5);
    // A falling thump underneath.
    thumpPhase += (35 + 60 * std::exp(-t / 0.12)) / kSampleRate;
    const double thump = SineWave(thumpPhase) * AttackDecay(t, 0.003, 0.22);
    // Debris: sparse clicks in the first half second.
    const double crackle =
        t < 0.5 && crackles.Unit() < 0.004 ? crackles.Range(-1, 1) * (1 - t / 0.5) : 0.0;
    // tanh soft-clips the summed layers, and the factor 0.85 keeps every sample within ±0.85.
    sound.samples[i] = static_cast<float>(std::tanh(1.6 * (blast + 0.8 * thump + 0.5 * crackle)) * 0.85);
  }
  return sound;
}

Sound KeyClick() {
  Sound sound = MonoOfSeconds(0.045);
  Noise noise(5);
  for (size_t i = 0; i < sound.samples.size(); ++i) {
    const double t = double(i) / kSampleRate;
    // Two partials in a 3:2 ratio, faded out by the 8 ms envelope below, with a 2 ms burst of
    // noise for the attack.
    const double tone = SineWave(2100 * t) * 0.6 + SineWave(3150 * t) * 0.3;
    const double tick = noise.Next() * AttackDecay(t, 0.0005, 0.002);
    sound.samples[i] = static_cast<float>((tone * AttackDecay(t, 0.001, 0.008) + tick) * 0.45);
  }
  return sound;
}

Sound Fanfare() {
  struct Note {
    double start, length, midi;
  };
  // G4, C5, E5 rising into a held G5, over a closing C major chord.
  static const Note kNotes[] = {
      {0.00, 0.14, 67}, {0.14, 0.14, 72}, {0.28, 0.14, 76}, {0.42, 0.60, 79},
      {1.02, 0.80, 72}, {1.02, 0.80, 76}, {1.02, 0.80, 79}, {1.02, 0.80, 84},
  };
  Sound sound = MonoOfSeconds(2.1);
  for (const Note& note : kNotes) {
    const double frequency = NoteFrequency(note.midi);
    const size_t first = static_cast<size_t>(note.start * kSampleRate);
    const size_t count = static_cast<size_t>((note.length + 0.3) * kSampleRate);
    // The last notes start at 1.02 s and ring for 0.80 + 0.3 s, to 2.12 s, so this bound cuts the
    // tail at the 2.1 s buffer end.
    for (size_t i = 0; i < count && first + i < sound.samples.size(); ++i) {
      const double t = double(i) / kSampleRate;
      // Full level for the note's length, then a 0.08 s decay over the extra 0.3 s.
      const double held = t < note.length ? 1.0 : std::exp(-(t - note.length) / 0.08);
      const double swell = std::min(1.0, t / 0.03) * held;
      // Vibrato only begins once the note has sounded 0.2 s.
      const double vibrato = t > 0.2 ? 0.004 * SineWave(5.5 * t) : 0.0;
      const double phase = frequency * t * (1 + vibrato);
      // Brightness rises from 0.35 to 0.75 as the swell reaches 1; samples are added so the
      // chord's four notes sum.
      sound.samples[first + i] += static_cast<float>(BrassTone(phase, 0.35 + 0.4 * swell) * swell * 0.3);
    }
  }
  for (float& sample : sound.samples) sample = static_cast<float>(std::tanh(sample * 1.2) * 0.85);
  return sound;
}

}  // namespace assets
