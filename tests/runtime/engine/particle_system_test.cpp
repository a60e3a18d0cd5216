#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/engine/authored_data.h"
#include "runtime/engine/particle_system.h"
#include "runtime/engine/time.h"
#include "runtime/engine/transform.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::ParticleStopAction;
using engine::ParticleStopBehaviour;
using engine::ParticleSystem;
using engine::Player;
using engine::SceneObject;
using engine::Time;

constexpr float Frame = 0.125f;  // exact in binary: emissions and deaths fall on known frames

// Hears the stop of the systems on its object: "stopped@<frame>".
class StopListener : public engine::Behaviour, public engine::ParticleStopReceiver {
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void()> react;
    void OnParticleSystemStopped() override {
        journal->push_back("stopped@" + std::to_string(Time::FrameCount()));
        if (react) react();
    }
};

class ParticleSystemTest : public EngineTest {
protected:
    // Two particles a second (at 0, 0.5, 1, ...) living one second each.
    engine::Ref<ParticleSystem> make(engine::Ref<SceneObject> object, bool looping = true, float duration = 2) {
        auto system = object->AddComponent<ParticleSystem>();
        system->Duration = duration;
        system->Looping = looping;
        system->EmissionRate = 2;
        system->StartLifetime = 1;
        return system;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) Player::Step(Frame);
    }
    // Particle counts after each of `frames` frames.
    std::vector<int> counts(const engine::Ref<ParticleSystem>& system, int frames) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            Player::Step(Frame);
            out.push_back(system->ParticleCount());
        }
        return out;
    }
    std::vector<std::string> journal;
};

TEST_F(ParticleSystemTest, ParticlesAreEmittedAtTheRateAndLiveTheirLifetime) {
    auto object = SceneObject::Create("smoke");
    auto system = make(object);
    // Played on becoming active, at the time it was added.
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(system->IsEmitting());
    // Born at 0, 0.5, 1, ...; each gone one second after its birth: two alive from the second on.
    EXPECT_EQ(counts(system, 10), (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_FLOAT_EQ(system->Time(), 1.25f);
    run(10);  // looping: a steady two
    EXPECT_EQ(system->ParticleCount(), 2);
    EXPECT_FLOAT_EQ(system->Time(), 0.5f);  // into its second cycle
}

TEST_F(ParticleSystemTest, ASystemThatDoesNotLoopEndsAfterItsDurationAndLastParticle) {
    auto object = SceneObject::Create("puff");
    auto system = make(object, false, 1);
    system->StopAction = ParticleStopAction::Callback;
    auto listener = object->AddComponent<StopListener>();
    listener->journal = &journal;
    run(8);  // emitted at 0 and 0.5, the cycle ends at 1
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 1);
    EXPECT_TRUE(journal.empty());
    run(4);  // the last one dies at 1.5
    EXPECT_TRUE(system->IsStopped());
    EXPECT_EQ(Join(journal), "stopped@12");
    run(8);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ParticleSystemTest, StoppingLetsLiveParticlesFinishThenCallsBack) {
    auto object = SceneObject::Create("trail");
    auto system = make(object);
    system->StopAction = ParticleStopAction::Callback;
    auto listener = object->AddComponent<StopListener>();
    listener->journal = &journal;
    run(5);  // born at 0 and 0.5, the first gone at 1
    system->Stop();
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());  // while particles live
    run(3);
    EXPECT_EQ(system->ParticleCount(), 1);
    EXPECT_TRUE(journal.empty());
    run(4);  // the one born at 0.5 dies at 1.5, in frame 12
    EXPECT_EQ(Join(journal), "stopped@12");
    EXPECT_TRUE(system->IsStopped());

    // Cleared, it stops at once; the receivers hear of it from its next step, never inside Stop.
    journal.clear();
    system->Play();
    run(2);
    system->Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    EXPECT_TRUE(system->IsStopped());
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(journal.empty());
    run(1);
    EXPECT_EQ(Join(journal), "stopped@15");

    // Without the callback stop action nothing is called.
    journal.clear();
    system->StopAction = ParticleStopAction::None;
    system->Play();
    system->Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    run(2);
    EXPECT_TRUE(journal.empty());
    // Stopping a stopped system reports nothing more.
    system->StopAction = ParticleStopAction::Callback;
    system->Stop();
    run(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildrenOnlyWhenAsked) {
    auto root = SceneObject::Create("effect");
    auto child = SceneObject::Create("sparks");
    auto grandchild = SceneObject::Create("glow");
    child->GetTransform()->SetParent(root->GetTransform(), false);
    grandchild->GetTransform()->SetParent(child->GetTransform(), false);
    auto a = make(root), b = make(child), c = make(grandchild);
    for (auto& s : {a, b, c}) s->PlayOnAwake = false;
    a->Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    EXPECT_TRUE(b->IsStopped());
    EXPECT_TRUE(c->IsStopped());

    a->Play(false);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(c->IsStopped());
    grandchild->SetActive(false);  // inactive objects are reached too
    a->Play();
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_TRUE(c->IsPlaying());
    run(2);
    a->Stop(false);
    EXPECT_FALSE(a->IsEmitting());
    EXPECT_TRUE(b->IsEmitting());
    a->Stop();
    EXPECT_FALSE(b->IsEmitting());
    EXPECT_FALSE(c->IsEmitting());
}

TEST_F(ParticleSystemTest, SimulateAdvancesAndPausesUntilPlayed) {
    auto object = SceneObject::Create("continue");
    auto system = make(object);
    system->PlayOnAwake = false;
    system->Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    // A stopped system starts from a new cycle even without restart.
    system->Simulate(1.25f, true, false);
    EXPECT_TRUE(system->IsPaused());
    EXPECT_EQ(system->ParticleCount(), 2);  // born at 0.5 and 1
    EXPECT_FLOAT_EQ(system->Time(), 1.25f);
    run(4);
    EXPECT_FLOAT_EQ(system->Time(), 1.25f);  // paused
    system->Simulate(0.25f, true, false);    // on from where it is
    EXPECT_FLOAT_EQ(system->Time(), 1.5f);
    system->Play();
    run(2);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FLOAT_EQ(system->Time(), 1.75f);
    system->Simulate(0.5f);  // restarts by default
    EXPECT_FLOAT_EQ(system->Time(), 0.5f);
    EXPECT_EQ(system->ParticleCount(), 2);
}

TEST_F(ParticleSystemTest, BurstsStartDelayAndTheParticleLimit) {
    auto object = SceneObject::Create("pop");
    auto system = make(object);
    system->EmissionRate = 0;
    system->Duration = 1;
    system->StartDelay = 0.25f;
    system->StartLifetime = 0.75f;
    system->Bursts = {{0, 5}, {0.5f, 3}};
    system->MaxParticles = 6;
    // Five at 0.25; at 0.75 one more of three fits; the five go at 1; five more at 1.25.
    EXPECT_EQ(counts(system, 12), (std::vector<int>{0, 5, 5, 5, 5, 6, 6, 1, 1, 6, 6, 5}));

    // Deactivation clears and stops without a report; reactivation plays it again from its start.
    system->StopAction = ParticleStopAction::Callback;
    auto listener = object->AddComponent<StopListener>();
    listener->journal = &journal;
    object->SetActive(false);
    EXPECT_TRUE(system->IsStopped());
    EXPECT_EQ(system->ParticleCount(), 0);
    object->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FLOAT_EQ(system->Time(), 0);
    run(2);
    EXPECT_EQ(system->ParticleCount(), 5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ParticleSystemTest, AReceiverThatDestroysTheObjectIsSafe) {
    auto object = SceneObject::Create("once");
    auto system = make(object, false, 0.25f);
    system->StopAction = ParticleStopAction::Callback;
    auto first = object->AddComponent<StopListener>();
    auto second = object->AddComponent<StopListener>();
    first->journal = second->journal = &journal;
    first->react = [&] { Object::DestroyImmediate(object); };
    run(16);
    EXPECT_EQ(Join(journal), "stopped@8");  // the second went with the object
    EXPECT_FALSE(system.Alive());
}

TEST_F(ParticleSystemTest, TemplatesAuthorTheMainValuesAndBursts) {
    std::string text = R"({"objects": [{"name": "fx", "components": [{"type": "ParticleSystem", "fields": {
        "Duration": 0.5, "Looping": false, "StartDelay": 0.125, "StartLifetime": 0.25, "EmissionRate": 0,
        "Bursts": [{"Time": 0, "Count": 4}], "MaxParticles": 10, "PlayOnAwake": true, "StopAction": 1}}]}]})";
    auto root = engine::AuthoredData::LoadTemplate(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, "fx.template");
    EXPECT_TRUE(root->GetComponent<ParticleSystem>()->IsStopped());  // a template runs no lifecycle
    auto copy = engine::AuthoredData::Instantiate(root);
    auto system = copy->GetComponent<ParticleSystem>();
    ASSERT_TRUE(system);
    EXPECT_FLOAT_EQ(system->Duration, 0.5f);
    EXPECT_EQ(system->StopAction, ParticleStopAction::Callback);
    EXPECT_EQ(counts(system, 5), (std::vector<int>{4, 4, 0, 0, 0}));  // its cycle ends at 0.625
    EXPECT_TRUE(system->IsStopped());
}

}  // namespace
}  // namespace enginetest
