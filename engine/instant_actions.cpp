// Instant steps: call, show, hide.
#include "engine/actions.h"

#include "engine/director.h"
#include "engine/node.h"

namespace engine {

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::unique_ptr<CallFunc>(new CallFunc(std::move(fn)));
}

Ticks CallFunc::advance(Ticks dt, Ticks end) {
    done_ = true;
    if (!fn_) return dt;
    // fn may remove the node (which stops this action and every step around it): keep the
    // node until fn returns.
    RefPtr<Node> keep(target_);
    ScopedDueTime at(end - dt);
    fn_();
    return dt;
}

std::unique_ptr<Show> Show::create() {
    return std::unique_ptr<Show>(new Show());
}

Ticks Show::advance(Ticks dt, Ticks) {
    done_ = true;
    target_->setVisible(true);
    return dt;
}

std::unique_ptr<Hide> Hide::create() {
    return std::unique_ptr<Hide>(new Hide());
}

Ticks Hide::advance(Ticks dt, Ticks) {
    done_ = true;
    target_->setVisible(false);
    return dt;
}

} // namespace engine
