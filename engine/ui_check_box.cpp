// Check boxes.
#include "engine/ui_check_box.h"

namespace engine {

// Builds a touchable box from five pictures and flips its selected state when a touch is released
// over it. The release passes through the base widget first, then toggles the state and reports it
// to the event callback.
RefPtr<CheckBox> CheckBox::create() {
    return makeNode<CheckBox>();
}

RefPtr<CheckBox> CheckBox::create(const std::string& background,
                                  const std::string& backgroundSelected, const std::string& cross,
                                  const std::string& backgroundDisabled,
                                  const std::string& crossDisabled, PictureSource source) {
    RefPtr<CheckBox> box = create();
    box->background_ = loadPicture(background, source);
    box->backgroundSelected_ = loadPicture(backgroundSelected, source);
    box->cross_ = loadPicture(cross, source);
    box->backgroundDisabled_ = loadPicture(backgroundDisabled, source);
    box->crossDisabled_ = loadPicture(crossDisabled, source);
    box->setContentSize(box->background_.size);
    return box;
}

CheckBox::CheckBox() {
    setTouchEnabled(true);
}

void CheckBox::onTouchEnded(const Touch& touch) {
    // Runs before the checks below, as it may change whether the box is still running.
    Widget::onTouchEnded(touch);
    // The touch callback may have taken the box out of the scene: then the release is void.
    if (!isRunning() || !hitTestUnclipped(touch.getLocation())) return;
    // Flipped before the event fires, so a callback that asks isSelected() already gets the new
    // state.
    selected_ = !selected_;
    fireEvent(event_, selected_ ? EventType::Selected : EventType::Unselected);
}

std::string CheckBox::describe() const {
    return withFlags(selected_ ? "selected" : "unselected");
}

} // namespace engine
