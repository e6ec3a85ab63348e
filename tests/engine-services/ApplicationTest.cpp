/*
 * Checks that openURL in record-only mode records an accepted address unchanged, while an empty
 * string and "--help" return false and leave no record.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

TEST(ApplicationTest, RecordOnlyOpensNothingAndRefusesOptionLikeUrls) {
    auto* app = Application::getInstance();
    app->setRecordOnly(true);
    app->clearOpenedURLs();
    EXPECT_TRUE(app->openURL("https://example.org/riverline?a=1&b=$(x)"));
    EXPECT_FALSE(app->openURL(""));
    EXPECT_FALSE(app->openURL("--help"));
    EXPECT_EQ(app->getOpenedURLs(),
              std::vector<std::string>{"https://example.org/riverline?a=1&b=$(x)"});
}

} // namespace
} // namespace rl
