#pragma once

#include <string>
#include <vector>

#ifndef RIVERLINE_HOMEPAGE
#define RIVERLINE_HOMEPAGE ""
#endif

// The game's one way out to its host: analytics events, advertisements and the host's
// plug-ins. Every call is a one-way notification; nothing comes back. On the desktop there
// is no host activity, so the bridge stands in for it: events go to the debug log and to an
// in-memory record that tests read, advertisement requests are logged no-ops, and the
// plug-ins "start" once. Main thread only (no lock).
class PluginHelper {
public:
    // The page the menu's Rate button opens: the project's page, a build setting
    // (RIVERLINE_HOMEPAGE); empty when the build names none.
    static constexpr const char* kRateUrl = RIVERLINE_HOMEPAGE;

    // Created on first use, never destroyed before exit.
    static PluginHelper* getInstance();

    PluginHelper(const PluginHelper&) = delete;
    PluginHelper& operator=(const PluginHelper&) = delete;

    void logFireBaseEvent(const std::string& name);
    void showAdmobInterstitial();
    void showAdmobBanner();
    void hideAdmobBanner();
    // Starts the host's plug-ins; later calls do nothing.
    void startPlugin();
    // Opens kRateUrl through the engine's open-URL service; false (logged) when the build
    // names no page or it cannot be opened.
    bool openRatePage();

    // What the host has been asked, for tests and scripted runs: every analytics event name
    // in order, and every host method called ("logEventWithFirebase", "showAdmobBanner", ...).
    const std::vector<std::string>& getEvents() const { return events_; }
    const std::vector<std::string>& getHostCalls() const { return hostCalls_; }
    int countHostCalls(const std::string& method) const;
    bool isPluginStarted() const { return pluginStarted_; }
    // Forgets the record and the started plug-ins, as a new process would.
    void reset();

private:
    PluginHelper() = default;
    // The desktop host: records and logs the call by the host method's name.
    void callHost(const char* method, const std::string& argument = {});

    std::vector<std::string> events_;
    std::vector<std::string> hostCalls_;
    bool pluginStarted_ = false;
};
