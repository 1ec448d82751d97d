// The user's switch that turns recording on and off, as the program's
// modal boxes see it: they pause it while they are open.
#pragma once

namespace base {

class RecordingSwitch {
  public:
    virtual bool Recording() const = 0;
    virtual void SetRecording(bool on) = 0;

  protected:
    ~RecordingSwitch() = default;
};

} // namespace base
