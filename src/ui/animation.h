#pragma once

#include "ui/control.h"

namespace harbrook::ui {

// An animation control: which animation resource it holds and whether it
// plays. With ACS_AUTOPLAY it plays as soon as a clip is opened.
class Animation : public Control {
  public:
    Animation() : Control(ControlKind::Animation) {}

    bool Open(int resourceId);
    void Close();
    // Answers false without an open clip.
    bool Play();
    void Stop() { playing_ = false; }
    int OpenedResource() const { return resource_; }
    bool IsOpen() const { return resource_ != 0; }
    bool IsPlaying() const { return playing_; }

  private:
    int resource_ = 0;
    bool playing_ = false;
};

}  // namespace harbrook::ui
