/*
 * Checks the order in which the application calls its services in a frame, using a service that
 * logs each hook it receives. Hooks run phase by phase: all services get FrameStart before one
 * gets PollInput, and within a phase the services go by ascending Order(). The second test checks
 * that the engine's own services have distinct orders, so that sorting leaves no ties.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Time.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace Engine;

namespace
{
// Recorders append to one log held by reference, which keeps the interleaving between services
// visible.
class HookRecorder final : public EngineService
{
  public:
    HookRecorder(std::string name, int order, std::vector<std::string>& log)
        : _name(std::move(name)), _order(order), _log(log)
    {
    }
    void FrameStart() override { _log.push_back(_name + ".FrameStart"); }
    void PollInput() override { _log.push_back(_name + ".PollInput"); }
    void FixedStep(float) override { _log.push_back(_name + ".FixedStep"); }
    void Render() override { _log.push_back(_name + ".Render"); }
    int Order() const override { return _order; }

  private:
    std::string _name;
    int _order;
    std::vector<std::string>& _log;
};
} // namespace

TEST(FrameLoop, EveryHookRunsInServiceOrderAndEveryFrameStartBeforeAnyInput)
{
    Testing::HeadlessGame game;
    std::vector<std::string> log;
    // Added latest first: the place decides, not the order of arrival. One runs before every
    // engine service, the other after them all.
    game.App().AddService(std::make_unique<HookRecorder>("Last", ServiceOrder::Render + 100, log));
    game.App().AddService(std::make_unique<HookRecorder>("First", ServiceOrder::Platform - 100, log));
    // The expected log has exactly one FixedStep per frame, so the step is set here and not left
    // to the default.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    game.RunFrames(2);

    // The nesting is the rule under test, with the hook outside the name: 2 frames x 4 hooks x 2
    // services give 16 entries.
    std::vector<std::string> expected;
    for (int frame = 0; frame < 2; ++frame)
        for (const char* hook : {"FrameStart", "PollInput", "FixedStep", "Render"})
            for (const char* name : {"First", "Last"})
                expected.push_back(std::string(name) + "." + hook);
    EXPECT_EQ(log, expected);
}

TEST(FrameLoop, EveryEngineServiceHasAPlaceOfItsOwn)
{
    Testing::HeadlessGame game;
    const auto& services = game.App().Services();
    // Keeps the loop from passing on an empty or nearly empty list.
    ASSERT_GE(services.size(), 5u);
    for (size_t i = 0; i < services.size(); ++i)
    {
        const EngineService& s = *services[i];
        EXPECT_NE(s.Order(), ServiceOrder::Default) << typeid(s).name();
        if (i > 0)
        {
            const EngineService& before = *services[i - 1];
            // Strictly less between neighbours proves both sorting and uniqueness: orders 1, 2, 2
            // would fail at the third.
            EXPECT_LT(before.Order(), s.Order()) << typeid(before).name() << " and " << typeid(s).name();
        }
    }
}
