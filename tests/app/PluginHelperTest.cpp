/*
 * Drives the one shared PluginHelper and checks what it leaves behind: an ordered event list, a
 * count of calls by name, and log lines that the headless app collects. As the tests share that
 * object, the fixture resets it before and after each of them, and the exact counts rely on that.
 */
#include "platform/PluginHelper.h"
#include "HeadlessApp.h"
#include "engine/Application.h"

#include <gtest/gtest.h>

namespace {

class PluginHelperTest : public rl::test::AppTest {
protected:
    void SetUp() override { host->reset(); }
    void TearDown() override { host->reset(); }
    PluginHelper* host = PluginHelper::getInstance();
};

TEST_F(PluginHelperTest, EventsAreRecordedInOrderAndLogged) {
    host->logFireBaseEvent("singlePlayerBtn");
    host->logFireBaseEvent("set_English");
    host->logFireBaseEvent("set_English"); // repeats are kept
    EXPECT_EQ(host->getEvents(),
              (std::vector<std::string>{"singlePlayerBtn", "set_English", "set_English"}));
    EXPECT_EQ(host->countHostCalls("logEventWithFirebase"), 3);
    EXPECT_TRUE(app.logs().contains("logEventWithFirebase(singlePlayerBtn)"));
}

TEST_F(PluginHelperTest, AdvertisementsAreHarmlessAndPluginsStartOnce) {
    host->showAdmobBanner();
    host->showAdmobBanner();
    host->hideAdmobBanner();
    host->showAdmobInterstitial();
    host->startPlugin();
    host->startPlugin();
    EXPECT_EQ(host->countHostCalls("showAdmobBanner"), 2);
    EXPECT_EQ(host->countHostCalls("hideAdmobBanner"), 1);
    EXPECT_EQ(host->countHostCalls("showAdmobInterstitial"), 1);
    // Banner calls count each time, but the second start adds nothing to the count of one.
    EXPECT_EQ(host->countHostCalls("startPlugin"), 1);
    EXPECT_TRUE(host->isPluginStarted());
    // Advertisement and start calls are counted as host calls only; they must not turn up among
    // the analytics events.
    EXPECT_TRUE(host->getEvents().empty());
}

// The project's page is a build setting; a build without one opens nothing and says so.
TEST_F(PluginHelperTest, RatePageOpensTheProjectPageTheBuildNames) {
    // The application keeps its list of opened URLs across calls, so it is emptied first;
    // otherwise a page opened earlier would fail the comparison.
    rl::Application::getInstance()->clearOpenedURLs();
    const std::string page = PluginHelper::kRateUrl;
    EXPECT_EQ(host->openRatePage(), !page.empty());
    const auto opened = rl::Application::getInstance()->getOpenedURLs();
    if (page.empty()) {
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(app.logs().contains("no project page to open"));
    } else {
        EXPECT_EQ(opened, (std::vector<std::string>{page}));
    }
}

} // namespace
