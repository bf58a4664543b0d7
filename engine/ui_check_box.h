// Check boxes: five pictures and a selected state that a user's tap toggles.
//
// Engine thread only. A tap released on the box toggles it and fires the selected or unselected
// event, after the touch callback, unless that callback took the box out of the running scene;
// setting the state by code fires nothing.
#pragma once

#include "engine/ui_picture.h"
#include "engine/ui_widget.h"

#include <functional>
#include <string>

namespace engine {

class CheckBox : public Widget {
public:
    enum class EventType { Selected, Unselected };
    using EventCallback = std::function<void(Widget* sender, EventType type)>;

    static RefPtr<CheckBox> create();
    // The background gives the box its size.
    static RefPtr<CheckBox> create(const std::string& background,
                                   const std::string& backgroundSelected, const std::string& cross,
                                   const std::string& backgroundDisabled,
                                   const std::string& crossDisabled, PictureSource source);

    CheckBox();

    const Picture& getBackgroundPicture() const { return background_; }
    const Picture& getBackgroundSelectedPicture() const { return backgroundSelected_; }
    const Picture& getCrossPicture() const { return cross_; }
    const Picture& getBackgroundDisabledPicture() const { return backgroundDisabled_; }
    const Picture& getCrossDisabledPicture() const { return crossDisabled_; }

    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }

    // One callback; a new one replaces the old.
    void addEventListener(EventCallback callback) { event_ = std::move(callback); }

    void onTouchEnded(const Touch& touch) override;

    const char* kind() const override { return "CheckBox"; }
    std::string describe() const override;

private:
    Picture background_;
    Picture backgroundSelected_;
    Picture cross_;
    Picture backgroundDisabled_;
    Picture crossDisabled_;
    bool selected_ = false;
    EventCallback event_;
};

} // namespace engine
