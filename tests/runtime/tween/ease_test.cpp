/*
 * Checks the easing function by number: its ends, known values in between, the flashing eases and
 * input that is not a sensible time. EvaluateEase takes an elapsed time and a duration, then two
 * optional shape parameters, and gives the progress from 0 to 1, which the elastic and back eases
 * may overshoot. The tests call it directly, without an engine or a tween.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/tween/ease.h"

namespace {

using tween::Ease;
using tween::EvaluateEase;

TEST(EaseTest, EveryEaseRunsFromStartToEnd) {
    for (int n = 1; n <= 37; ++n) {
        auto e = static_cast<Ease>(n);
        // Zero is at the end from the very start, so it would fail the check at time 0; it is
        // checked on its own below.
        if (e == Ease::Zero) continue;
        EXPECT_NEAR(EvaluateEase(e, 0, 2), 0, 1e-5) << n;
        EXPECT_NEAR(EvaluateEase(e, 2, 2), 1, 1e-5) << n;
    }
    EXPECT_EQ(EvaluateEase(Ease::Zero, 0, 2), 1);
    EXPECT_TRUE(tween::IsEaseNumber(0) && tween::IsEaseNumber(37));
    EXPECT_FALSE(tween::IsEaseNumber(38) || tween::IsEaseNumber(-1));
}

TEST(EaseTest, ShapesAtKnownPoints) {
    struct Case {
        Ease ease;
        float x, expected;
    };
    // The values follow from the formulas. InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InExpo
    // at 0.5 is 2 to the power -5 = 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutExpo, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.x, 1), c.expected, 1e-5) << static_cast<int>(c.ease) << " at " << c.x;
    // Each bound starts at the opposite end, so the samples alone decide it.
    float low = 1, high = 0;
    for (int i = 0; i <= 100; ++i) {
        low = std::fmin(low, EvaluateEase(Ease::InElastic, i / 100.0f, 1));
        high = std::fmax(high, EvaluateEase(Ease::OutElastic, i / 100.0f, 1));
    }
    EXPECT_LT(low, 0);
    EXPECT_GT(high, 1);
}

TEST(EaseTest, FlashesReachTheEndAsManyTimesAsAsked) {
    // Three flashes: up, down, up, down, up.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.2f, 1, 3), 1, 1e-5);
    // Three rises and two falls take a fifth of the time each, so 0.4 is the end of the first
    // fall.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.4f, 1, 3), 0, 1e-5);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.6f, 1, 3), 1, 1e-5);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1, 1, 3), 1, 1e-5);
    // Halfway through the first rise, squared: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(EvaluateEase(Ease::InFlash, 0.1f, 1, 3), 0.25f, 1e-5);
    // A decay towards the end lifts the low points; towards the start it ends there.
    EXPECT_GT(EvaluateEase(Ease::Flash, 0.4f, 1, 3, 1), 0.3f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1, 1, 3, -1), 0, 1e-5);
}

TEST(EaseTest, OddInputsGiveFiniteResults) {
    const float odd[] = {NAN, INFINITY, -INFINITY, -1, 0, 1e30f, 1e-30f};
    // Goes on to 40, past the last ease number, since numbers from data may be out of range. Each
    // pair serves as time and duration and again as the two shape parameters.
    for (int n = 0; n <= 40; ++n)
        for (float a : odd)
            for (float b : odd) {
                float v = EvaluateEase(static_cast<Ease>(n), a, b, a, b);
                EXPECT_TRUE(std::isfinite(v)) << n << " " << a << " " << b;
            }
    EXPECT_EQ(EvaluateEase(Ease::InQuad, 5, 0), 1);  // no duration: at the end
    EXPECT_EQ(EvaluateEase(Ease::InQuad, NAN, 1), 0);
}

}  // namespace
