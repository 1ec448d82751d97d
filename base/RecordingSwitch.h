// Recording as the program's modal boxes see it: paused while they are open,
// on top of the user's own switch, which the pause leaves as the user sets
// it (the notification menu still works while a box is open).
#pragma once

namespace base {

class RecordingSwitch {
  public:
    // Counted: recording resumes when every pause has ended.
    virtual void PauseRecording() = 0;
    virtual void ResumeRecording() = 0;

  protected:
    ~RecordingSwitch() = default;
};

} // namespace base
