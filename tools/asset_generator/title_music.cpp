// The title screen's music: eight bars in A minor at 128 beats a minute (15 seconds), made to
// repeat without a seam: whatever rings past the last bar is folded back onto the first.
#include <algorithm>
#include <vector>

#include "audio.h"
#include "synth.h"

namespace assets {
namespace {

// Seconds per beat, about 0.469 at 128 beats a minute.
constexpr double kBeat = 60.0 / 128;
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
// 8 bars of 4 beats at 0.46875 s is exactly 15 s of frames, truncated toward zero.
constexpr size_t kLoopFrames = static_cast<size_t>(kBars * kBeatsPerBar * kBeat * kSampleRate);

// Two channels of the loop; samples past its end wrap round to its start.
class Loop {
 public:
  // Both channels start silent and hold exactly one loop.
  Loop() : left_(kLoopFrames), right_(kLoopFrames) {}

  // Adds value at frame, weighted between the channels by pan (-1 left .. 1 right).
  void Add(size_t frame, double value, double pan) {
    // The modulo folds anything past the loop end back onto its start. With pan -1 the whole value
    // goes left; with pan 0 each side gets half.
    left_[frame % kLoopFrames] += static_cast<float>(value * (1 - pan) * 0.5);
    right_[frame % kLoopFrames] += static_cast<float>(value * (1 + pan) * 0.5);
  }

  // A voice: `seconds` of samples made by `voice`(t) from beat `start` on.
  template <typename Voice>
  void Play(double startBeat, double seconds, double pan, Voice voice) {
    const size_t first = static_cast<size_t>(startBeat * kBeat * kSampleRate);
    const size_t count = static_cast<size_t>(seconds * kSampleRate);
    // The voice is called with t rising from 0 one sample at a time, which lets voices keep state
    // such as a filter or an accumulated phase between calls.
    for (size_t i = 0; i < count; ++i) Add(first + i, voice(double(i) / kSampleRate), pan);
  }

  // Feeds the loop through an echo twice round, so the echo's tail wraps too.
  void Echo(double delaySeconds, double feedback, double mix) {
    // The delay must not exceed kLoopFrames, or the index below underflows.
    const size_t delay = static_cast<size_t>(delaySeconds * kSampleRate);
    std::vector<float> wetLeft(kLoopFrames), wetRight(kLoopFrames);
    // The second pass lets frames near the start read wet values that the first pass wrote near
    // the end, so echoes cross the loop seam. A dry right sample reaches the left at 0.4 and comes
    // back right at 0.16 with feedback 0.4.
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t i = 0; i < kLoopFrames; ++i) {
        // Adding kLoopFrames before subtracting keeps the unsigned index from underflowing when i
        // is below the delay.
        const size_t from = (i + kLoopFrames - delay) % kLoopFrames;
        // Ping-pong: each repeat crosses to the other side.
        wetLeft[i] = static_cast<float>((right_[from] + wetRight[from]) * feedback);
        wetRight[i] = static_cast<float>((left_[from] + wetLeft[from]) * feedback);
      }
    }
    for (size_t i = 0; i < kLoopFrames; ++i) {
      left_[i] += static_cast<float>(wetLeft[i] * mix);
      right_[i] += static_cast<float>(wetRight[i] * mix);
    }
  }

  // Adds this loop into the other one scaled by level; the other's contents are kept.
  void MixInto(Loop& other, double level) const {
    for (size_t i = 0; i < kLoopFrames; ++i) {
      other.left_[i] += static_cast<float>(left_[i] * level);
      other.right_[i] += static_cast<float>(right_[i] * level);
    }
  }

  // Interleaves left and right frames, and tanh times 0.8 bounds each sample to ±0.8.
  Sound ToSound() const {
    Sound sound;
    sound.channels = 2;
    sound.samples.reserve(kLoopFrames * 2);
    for (size_t i = 0; i < kLoopFrames; ++i) {
      sound.samples.push_back(static_cast<float>(std::tanh(left_[i] * 1.1) * 0.8));
      sound.samples.push_back(static_cast<float>(std::tanh(right_[i] * 1.1) * 0.8));
    }
    return sound;
  }

 private:
  std::vector<float> left_, right_;
};

// MIDI note numbers, one chord per bar.
struct Chord {
  int root;        // bass note
  int tones[3];    // for the arpeggio and the pad
};

// Am, F, C, G, Am, F, G, E.
const Chord kChords[kBars] = {
    {45, {69, 72, 76}}, {41, {65, 69, 72}}, {48, {67, 72, 76}}, {43, {67, 71, 74}},
    {45, {69, 72, 76}}, {41, {65, 69, 72}}, {43, {67, 71, 74}}, {40, {68, 71, 76}},
};

struct MelodyNote {
  double beat;  // from the start of the loop
  double length;
  int midi;
};

// Beats run 0..32, so the last note ends exactly where the loop ends.
const MelodyNote kMelody[] = {
    {0, 1.5, 76},  {1.5, 0.5, 81}, {2, 1, 84},    {3, 0.5, 83},  {3.5, 0.5, 81},  // Am
    {4, 1.5, 77},  {5.5, 0.5, 81}, {6, 2, 84},                                    // F
    {8, 1, 79},    {9, 1, 76},     {10, 1, 72},   {11, 1, 76},                    // C
    {12, 1.5, 74}, {13.5, 0.5, 79}, {14, 2, 83},                                  // G
    {16, 1, 81},   {17, 1, 84},    {18, 1.5, 88}, {19.5, 0.5, 86},                // Am
    {20, 1, 84},   {21, 1, 81},    {22, 2, 77},                                   // F
    {24, 1, 79},   {25, 1, 83},    {26, 1, 86},   {27, 1, 83},                    // G
    {28, 2, 80},   {30, 1, 83},    {31, 1, 80},                                   // E
};

void AddBass(Loop& loop) {
  // Semitone steps above the root: the root, its octave and, on the seventh eighth note, the
  // fifth.
  static const int kPattern[8] = {0, 12, 0, 12, 0, 12, 7, 12};
  for (int bar = 0; bar < kBars; ++bar) {
    for (int step = 0; step < 8; ++step) {
      const double frequency = NoteFrequency(kChords[bar].root + kPattern[step]);
      // A new filter for each note starts from zero; the lambda captures it by reference and
      // advances it once per sample.
      LowPass filter;
      loop.Play(bar * kBeatsPerBar + step * 0.5, kBeat * 0.5, 0.0, [&](double t) {
        const double cutoff = 300 + 1400 * std::exp(-t / 0.05);
        return filter.Step(SawWave(frequency * t), cutoff) * AttackDecay(t, 0.004, 0.18) * 0.5;
      });
    }
  }
}

void AddArpeggio(Loop& loop) {
  // The last step leads back toward the next cycle's start.
  static const int kOrder[8] = {0, 1, 2, 3, 2, 1, 0, 1};  // 3 is the root an octave up
  // The arpeggio is built in its own loop so the echo touches only it.
  Loop arpeggio;
  for (int bar = 0; bar < kBars; ++bar) {
    for (int step = 0; step < 16; ++step) {
      const int index = kOrder[step % 8];
      const int midi = index == 3 ? kChords[bar].tones[0] + 12 : kChords[bar].tones[index];
      const double frequency = NoteFrequency(midi);
      // Sixteenth notes alternate between left and right.
      const double pan = step % 2 == 0 ? -0.4 : 0.4;
      arpeggio.Play(bar * kBeatsPerBar + step * 0.25, kBeat * 0.25, pan, [&](double t) {
        return SquareWave(frequency * t, 0.25) * AttackDecay(t, 0.002, 0.05) * 0.09;
      });
    }
  }
  // The delay is three sixteenth notes, 0.75 beat.
  arpeggio.Echo(kBeat * 0.75, 0.4, 0.8);
  arpeggio.MixInto(loop, 1.0);
}

void AddPad(Loop& loop) {
  for (int bar = 0; bar < kBars; ++bar) {
    for (int tone : kChords[bar].tones) {
      for (double detune : {-0.06, 0.06}) {
        // Two voices an octave below the chord tones, detuned by ±0.06 semitone and panned
        // opposite.
        const double frequency = NoteFrequency(tone - 12 + detune);
        // Each chord rings 0.3 s past its bar; for the last bar that tail wraps onto the loop
        // start.
        loop.Play(bar * kBeatsPerBar, kBeatsPerBar * kBeat + 0.3, detune < 0 ? -0.7 : 0.7,
                  [&](double t) {
                    const double swell = std::min(1.0, t / 0.25) *
                                         (t < kBeatsPerBar * kBeat ? 1.0
                                                                   : std::exp(-(t - kBeatsPerBar * kBeat) / 0.1));
                    return TriangleWave(frequency * t) * swell * 0.035;
                  });
      }
    }
  }
}

void AddMelody(Loop& loop) {
  for (const MelodyNote& note : kMelody) {
    const double frequency = NoteFrequency(note.midi);
    // Notes are held for 90% of their written length, then fade over a further 0.15 s.
    const double held = note.length * kBeat * 0.9;
    loop.Play(note.beat, held + 0.15, 0.1, [&](double t) {
      const double vibrato = 1 + 0.005 * SineWave(5.8 * t) * std::min(1.0, t / 0.3);
      const double level = std::min(1.0, t / 0.01) * (t < held ? 1.0 : std::exp(-(t - held) / 0.04));
      const double wave = 0.6 * SquareWave(frequency * t * vibrato, 0.5) +
                          0.4 * SawWave(frequency * t * vibrato);
      return wave * level * 0.085;
    });
  }
}

void AddDrums(Loop& loop) {
  Noise noise(77);
  for (int bar = 0; bar < kBars; ++bar) {
    const double first = bar * kBeatsPerBar;
    // The kick plays on beats 0 and 2, plus 2.5 in odd bars; -1 marks a skipped hit.
    for (double beat : {0.0, 2.0, bar % 2 == 1 ? 2.5 : -1.0}) {
      if (beat < 0) continue;
      // A fresh phase for each kick, accumulated by the lambda so its pitch falls smoothly from
      // 135 Hz toward 45 Hz.
      double phase = 0;
      loop.Play(first + beat, 0.3, 0.0, [&](double t) {
        phase += (45 + 90 * std::exp(-t / 0.03)) / kSampleRate;
        return SineWave(phase) * AttackDecay(t, 0.002, 0.12) * 0.55;
      });
    }
    for (double beat : {1.0, 3.0}) {
      LowPass body;
      loop.Play(first + beat, 0.25, 0.05, [&](double t) {
        // The snare is low-passed noise plus a short 185 Hz tone.
        const double snap = body.Step(noise.Next(), 5000) * AttackDecay(t, 0.001, 0.07);
        return (snap * 0.6 + SineWave(185 * t) * AttackDecay(t, 0.001, 0.04) * 0.25);
      });
    }
    for (int step = 0; step < 8; ++step) {
      LowPass dull;
      const double length = step % 2 == 1 ? 0.09 : 0.03;
      loop.Play(first + step * 0.5, length + 0.05, 0.3, [&](double t) {
        const double white = noise.Next();
        // White noise minus its low-passed copy leaves the highs. The off-beat hats ring 0.09 s
        // and the on-beat ones 0.03 s.
        return (white - dull.Step(white, 6000)) * AttackDecay(t, 0.001, length / 2) * 0.18;
      });
    }
  }
}

}  // namespace

// Every part adds into the same loop, so the order of the calls does not change the mix; only the
// arpeggio is echoed, inside AddArpeggio.
Sound TitleMusic() {
  Loop loop;
  AddBass(loop);
  AddPad(loop);
  AddArpeggio(loop);
  AddMelody(loop);
  AddDrums(loop);
  return loop.ToSound();
}

}  // namespace assets
