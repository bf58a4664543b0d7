// Buttons: normal, pressed and disabled pictures, optionally nine-slice, with a pressed zoom flag.
//
// Engine thread only. A button has no child of its own: a label the game adds is the only
// child, so a lookup of "text" finds the game's label.
#pragma once

#include "engine/ui_picture_widget.h"

#include <string>

namespace engine {

class Button : public PictureWidget {
public:
    // No pictures, size 0.
    static RefPtr<Button> create();
    // An empty pressed or disabled name shows the normal picture in that state.
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled, PictureSource source);

    Button();

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, PictureSource source);
    const Picture& getNormalPicture() const { return normal_; }
    const Picture& getPressedPicture() const { return pressed_; }
    const Picture& getDisabledPicture() const { return disabled_; }
    // What the button shows now: disabled, pressed (held under the finger) or normal.
    const Picture& getShownPicture() const;

    // The button zooms a little while pressed (nothing is drawn; the flag is kept).
    void setPressedActionEnabled(bool on) { pressedZoom_ = on; }
    bool isPressedActionEnabled() const { return pressedZoom_; }

    const char* kind() const override { return "Button"; }
    std::string describe() const override;

private:
    Picture normal_;
    Picture pressed_;
    Picture disabled_;
    bool pressedZoom_ = false;
};

} // namespace engine
