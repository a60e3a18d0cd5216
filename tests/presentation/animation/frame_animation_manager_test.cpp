#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/presentation/animation/frame_animation_fixture.h"

namespace frameanim_test {
namespace {

using Order = std::vector<FrameAnimation*>;

Order PlayOrder() {
    Order order;
    for (const auto& a : FrameAnimationManager::Instance()->PlayOrder()) order.push_back(a.Get());
    return order;
}

TEST_F(FrameAnimationTest, TheTickCountsSixtiethsOfAccumulatedFloatTime) {
    for (int frame = 1; frame <= 43; ++frame) {
        Frame();
        ASSERT_EQ(Manager().TotalFrameCount(), frame);
    }
    Frame();
    EXPECT_EQ(Manager().TotalFrameCount(), 43);  // 0.73333329 * 60 truncates

    // At 30 frames a second an interval-1 animation mostly steps by two.
    FrameAnimationManager::Destroy();
    auto animation = Animation(Asset(1000));
    animation->Play(true);
    int twos = 0;
    for (int i = 0; i < 30; ++i) {
        int before = animation->FrameIndex();
        Frame(1.0f / 30.0f);
        int step = animation->FrameIndex() - before;
        EXPECT_TRUE(step == 1 || step == 2 || step == 3) << step;
        twos += step == 2;
    }
    EXPECT_GE(twos, 25);
    EXPECT_EQ(animation->FrameIndex(), Manager().TotalFrameCount());

    // At 120 frames a second it steps in every other frame.
    FrameAnimationManager::Destroy();
    animation->Play(true);
    int stepped = 0;
    for (int i = 0; i < 40; ++i) {
        int before = animation->FrameIndex();
        Frame(1.0f / 120.0f);
        stepped += animation->FrameIndex() != before;
    }
    EXPECT_EQ(stepped, 20);
}

TEST_F(FrameAnimationTest, LateStepsAreCaughtUpOnTheFirstSchedulesGrid) {
    while (Manager().TotalFrameCount() < 100) Frame(1.0f / 64.0f);
    ASSERT_EQ(Manager().TotalFrameCount(), 100);
    auto animation = Animation(Asset(50, 2));
    animation->Play(true);
    EXPECT_EQ(animation->NextFrameIndex, 102);
    Frame(1.0f / 12.0f);  // 5 ticks
    ASSERT_EQ(Manager().TotalFrameCount(), 105);
    EXPECT_EQ(animation->FrameIndex(), 2);
    EXPECT_EQ(animation->NextFrameIndex, 106);
}

struct IntervalCase {
    std::int32_t frameInterval;
    float speed;
    std::int32_t expected;
};

TEST(FrameAnimationIntervalTest, EffectiveIntervalTruncatesAndStaysSound) {
    const IntervalCase cases[] = {
        {3, 0.5f, 6}, {2, 4.0f, 1}, {2, 1.0f, 2}, {60, 0.01f, 6000}, {5, 2.0f, 2},
        // Outside the authored ranges: nonsense gives 1, a standstill the cap, never an overflow.
        {2, -1.0f, 1}, {2, std::numeric_limits<float>::quiet_NaN(), 1}, {0, 1.0f, 1}, {2, 0.0f, 1 << 24},
    };
    for (const auto& c : cases) {
        auto asset = engine::Object::Make<FrameAnimationAsset>();
        asset->FrameInterval = c.frameInterval;
        asset->Speed = c.speed;
        EXPECT_EQ(FrameAnimationManager::EffectiveInterval(*asset), c.expected) << c.frameInterval << "/" << c.speed;
    }
    engine::Object::DestroyAll();
}

TEST_F(FrameAnimationTest, AStoppedSlotIsReusedButTheNewcomerPlaysLast) {
    auto asset = Asset(100);
    auto a = Animation(asset, "A"), b = Animation(asset, "B"), c = Animation(asset, "C"), d = Animation(asset, "D");
    std::string visits;
    for (auto& [anim, name] : {std::pair{a, "A"}, {b, "B"}, {c, "C"}, {d, "D"}})
        anim->OnComplete = [&visits, name = std::string(name)](engine::Ref<FrameAnimation>) { visits += name; };
    for (auto& anim : {a, b, c}) anim->Play(true);
    EXPECT_EQ(PlayOrder(), (Order{a.Get(), b.Get(), c.Get()}));
    std::int32_t slotOfB = b->TimerIndex;
    b->Stop();
    d->Play(true);
    EXPECT_EQ(d->TimerIndex, slotOfB);
    EXPECT_EQ(PlayOrder(), (Order{a.Get(), c.Get(), d.Get()}));
    EXPECT_EQ(Manager().SlotCount(), 3u);
    // Each completes at every step at the end of its frames: the visits follow the play order.
    for (auto& anim : {a, c, d}) anim->PlayFrom(true, 99);
    Frame();
    EXPECT_EQ(visits, "ACD");
    // Playing again keeps the place and restarts the timing.
    a->Play(true);
    EXPECT_EQ(PlayOrder(), (Order{a.Get(), c.Get(), d.Get()}));
    EXPECT_EQ(a->NextFrameIndex, Manager().TotalFrameCount() + 1);
    // Stopping a stopped one does nothing.
    b->Stop();
    Manager().StopAnimation(b);
    EXPECT_EQ(PlayOrder(), (Order{a.Get(), c.Get(), d.Get()}));
}

TEST_F(FrameAnimationTest, HandlersMayStopAndRestartDuringTheWalk) {
    auto asset = Asset(4);
    auto a = Animation(asset, "A"), b = Animation(asset, "B"), c = Animation(asset, "C");
    std::string steps;
    for (auto& [anim, name] : {std::pair{a, "A"}, {b, "B"}, {c, "C"}}) anim->Play(true);
    b->OnComplete = [&](engine::Ref<FrameAnimation>) { steps += "B"; };
    c->OnComplete = [&](engine::Ref<FrameAnimation>) { steps += "C"; };
    // A's handler stops B, the next in order: C is still visited.
    a->OnComplete = [&](engine::Ref<FrameAnimation>) {
        steps += "A";
        b->Stop();
    };
    for (auto& anim : {a, b, c}) anim->PlayFrom(true, 3);
    Frame();
    EXPECT_EQ(steps, "AC");
    EXPECT_EQ(PlayOrder(), (Order{a.Get(), c.Get()}));

    // A's handler restarts A: it moves behind C and is not stepped again in that update.
    steps.clear();
    a->OnComplete = [&](engine::Ref<FrameAnimation> self) {
        steps += "A";
        self->Stop();
        self->PlayFrom(true, 3);
    };
    a->PlayFrom(true, 3);
    c->PlayFrom(true, 3);
    Frame();
    EXPECT_EQ(steps, "AC");
    EXPECT_EQ(PlayOrder(), (Order{c.Get(), a.Get()}));
}

TEST_F(FrameAnimationTest, StopAllFromAHandlerEndsTheUpdateAndRestartsTheClock) {
    Frame(1.0f / 60.0f, 5);
    auto asset = Asset(4);
    auto a = Animation(asset, "A"), b = Animation(asset, "B");
    int bSteps = 0;
    a->OnComplete = [&](engine::Ref<FrameAnimation>) { Manager().StopAllAnimations(); };
    b->OnComplete = [&](engine::Ref<FrameAnimation>) { ++bSteps; };
    a->PlayFrom(true, 3);
    b->PlayFrom(true, 3);
    Frame();
    EXPECT_EQ(bSteps, 0);
    EXPECT_EQ(Shown(b), 3);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(Manager().TotalFrameCount(), 0);
    EXPECT_EQ(Manager().SlotCount(), 0u);
    Frame();
    EXPECT_EQ(Manager().TotalFrameCount(), 1);
    // The table works again after the reset.
    b->Play(true);
    Frame();
    EXPECT_EQ(Shown(b), 1);
}

TEST_F(FrameAnimationTest, ADroppedManagerIsNeverReachedAgain) {
    auto asset = Asset(4);
    auto a = Animation(asset, "A"), b = Animation(asset, "B");
    a->Play(true);
    b->Play(true);
    FrameAnimationManager::Destroy();
    auto c = Animation(asset, "C");
    c->Play(true);
    EXPECT_EQ(c->TimerIndex, 0);
    b->Stop();  // held slot 1 in the dropped manager
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_EQ(PlayOrder(), (Order{c.Get()}));
    a->Play(true);  // joins the new manager
    EXPECT_EQ(PlayOrder(), (Order{c.Get(), a.Get()}));
    Frame();
    EXPECT_EQ(Shown(a), 1);

    // A separate manager steps only when its own update is called.
    auto separate = std::make_shared<FrameAnimationManager>();
    separate->StartAnimation(b);
    Frame();
    EXPECT_EQ(Shown(b), 0);
    separate->Update();
    EXPECT_EQ(Shown(b), 1);
    b->Stop();
    EXPECT_TRUE(separate->PlayOrder().empty());
    // Moving a playing animation into another manager takes it out of the first.
    separate->StartAnimation(a);
    EXPECT_EQ(PlayOrder(), (Order{c.Get()}));
    EXPECT_EQ(separate->PlayOrder().size(), 1u);
}

TEST_F(FrameAnimationTest, TheTableGrowsPastItsInitialCapacity) {
    auto asset = Asset(4);
    std::vector<engine::Ref<FrameAnimation>> all;
    for (int i = 0; i < 40; ++i) {
        all.push_back(Animation(asset));
        all.back()->Play(true);
    }
    EXPECT_EQ(Manager().SlotCount(), 40u);
    for (int i = 0; i < 40; i += 2) all[static_cast<std::size_t>(i)]->Stop();
    EXPECT_EQ(PlayOrder().size(), 20u);
    Frame();
    for (int i = 0; i < 40; ++i) EXPECT_EQ(Shown(all[static_cast<std::size_t>(i)]), i % 2 ? 1 : 0) << i;
}

}  // namespace
}  // namespace frameanim_test
