#pragma once

#include <string>
#include <vector>

namespace rl {

// The host's services that are not drawing: opening a URL in the desktop's browser.
// Main thread only.
class Application {
public:
    static Application* getInstance();

    // Records the URL and, unless recording only, hands it to xdg-open (started directly,
    // with the URL as one argument: no shell sees it). A URL that is empty or starts with
    // '-' (it would read as an option) is refused and logged. False when refused or when
    // the launcher could not be started.
    bool openURL(const std::string& url);
    const std::vector<std::string>& getOpenedURLs() const { return opened_; }
    void clearOpenedURLs() { opened_.clear(); }

    // Headless runs and tests only record.
    void setRecordOnly(bool recordOnly) { recordOnly_ = recordOnly; }
    bool isRecordOnly() const { return recordOnly_; }

private:
    Application() = default;
    bool recordOnly_ = false;
    std::vector<std::string> opened_;
};

} // namespace rl
