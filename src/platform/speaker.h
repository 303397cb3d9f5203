// The speaker: beeps and tones; the recording double lets tests assert them.
#pragma once

#include <vector>

namespace tarvo {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void beep() = 0;
  // A tone of freq Hz for ticks clock ticks of 1/18.2 s; freq 0 is a rest.
  virtual void tone(double freq, double ticks) = 0;
};

class SilentSpeaker : public Speaker {
 public:
  void beep() override {}
  void tone(double, double) override {}
};

// The speaker of a window without a sound device: a beep rings the bell of
// the terminal TARVO was started from (when it was), tones are silent.
class BellSpeaker : public Speaker {
 public:
  void beep() override;
  void tone(double, double) override {}
};

class RecordingSpeaker : public Speaker {
 public:
  struct Tone {
    double freq;   // 0 for a rest; -1 for a beep
    double ticks;
  };
  void beep() override { tones.push_back({-1, 0}); }
  void tone(double freq, double ticks) override { tones.push_back({freq, ticks}); }
  std::vector<Tone> tones;
};

}  // namespace tarvo
