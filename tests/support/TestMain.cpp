#include "app/GameIdentity.h"
#include "engine/core/Context.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Every test runs in an engine context of its own, made before its fixture and ended after it, so
// nothing one test leaves in the engine's services reaches the next.
class FreshContextPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        _context = std::make_unique<Engine::Context>(Quendal::App::GameIdentity());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { _context.reset(); }

private:
    std::unique_ptr<Engine::Context> _context;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContextPerTest);
    return RUN_ALL_TESTS();
}
