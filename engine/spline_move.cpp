// The Catmull-Rom spline move.
#include "engine/actions.h"

#include "engine/node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The point at lt (0 to 1) between p1 and p2, with p0 and p3 the neighbours; tension 0.5.
Vec2 catmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float lt) {
    // The four weights add up to 1 for any lt. At 0 only p1 counts and at 1 only p2, so the curve
    // passes through its points; at 0.5 the weights are -0.0625, 0.5625, 0.5625 and -0.0625.
    const float tension = 0.5f;
    float t2 = lt * lt;
    float t3 = t2 * lt;
    float b1 = tension * (-t3 + 2 * t2 - lt);
    float b2 = tension * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = tension * (t3 - 2 * t2 + lt) + (-2 * t3 + 3 * t2);
    float b4 = tension * (t3 - t2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4,
            p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}

} // namespace

std::unique_ptr<CatmullRomTo> CatmullRomTo::create(float seconds, PointArray points) {
    return std::unique_ptr<CatmullRomTo>(new CatmullRomTo(seconds, std::move(points)));
}

void CatmullRomTo::update(float t) {
    if (points_.empty()) return;
    const int last = static_cast<int>(points_.size()) - 1;
    // The end is set directly, so the move finishes exactly on the last point. A single point also
    // ends here, before the division by last.
    if (t >= 1.0f || last == 0) {
        target_->setPosition(points_[last]);
        return;
    }
    float segment = 1.0f / static_cast<float>(last);
    // With five points and t = 0.6, segment is 0.25, p is 2 and lt is 0.4. The min keeps p on the
    // last segment if rounding lifts the quotient to last.
    int p = std::min(last - 1, static_cast<int>(t / segment));
    float lt = (t - segment * static_cast<float>(p)) / segment;
    // The first and last segments lack an outer neighbour, so the end point stands in for it:
    // index -1 reads point 0.
    auto at = [&](int i) { return points_[std::clamp(i, 0, last)]; };
    target_->setPosition(catmullRom(at(p - 1), at(p), at(p + 1), at(p + 2), lt));
}

} // namespace engine
