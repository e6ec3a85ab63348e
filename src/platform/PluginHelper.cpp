/*
 * Records and logs the calls meant for the host's plug-ins, such as ads, events and start-up,
 * without carrying them out. The recorded lists can be counted and cleared. Opening the rate page
 * differs: it goes to the application and is not recorded.
 */
#include "platform/PluginHelper.h"

#include "engine/Application.h"
#include "log/Log.h"

#include <algorithm>

PluginHelper* PluginHelper::getInstance() {
    static PluginHelper instance;
    return &instance;
}

void PluginHelper::callHost(const char* method, const std::string& argument) {
    // Only the method name is stored, so countHostCalls counts calls whatever their argument.
    hostCalls_.emplace_back(method);
    if (argument.empty()) {
        ENGINE_LOG("host: %s()", method);
    } else {
        ENGINE_LOG("host: %s(%s)", method, argument.c_str());
    }
}

void PluginHelper::logFireBaseEvent(const std::string& name) {
    events_.push_back(name);
    callHost("logEventWithFirebase", name);
}

void PluginHelper::showAdmobInterstitial() {
    callHost("showAdmobInterstitial");
}

void PluginHelper::showAdmobBanner() {
    callHost("showAdmobBanner");
}

void PluginHelper::hideAdmobBanner() {
    callHost("hideAdmobBanner");
}

void PluginHelper::startPlugin() {
    // A repeated start is logged but not recorded, so the count of "startPlugin" stays at one
    // until reset().
    if (pluginStarted_) {
        ENGINE_LOG("host: plug-ins already started");
        return;
    }
    pluginStarted_ = true;
    callHost("startPlugin");
}

bool PluginHelper::openRatePage() {
    if (std::string(kRateUrl).empty()) {
        ENGINE_LOG("no project page to open: the build set none (RIVERLINE_HOMEPAGE)");
        return false;
    }
    return rl::Application::getInstance()->openURL(kRateUrl);
}

int PluginHelper::countHostCalls(const std::string& method) const {
    return int(std::count(hostCalls_.begin(), hostCalls_.end(), method));
}

void PluginHelper::reset() {
    events_.clear();
    hostCalls_.clear();
    // Cleared with the lists, so that the next startPlugin() is recorded again.
    pluginStarted_ = false;
}
