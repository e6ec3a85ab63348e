#pragma once

#include <string>
#include <vector>

namespace rl {

// The host's services that are not drawing: opening a URL in the desktop's browser and the
// text clipboard.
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

    // The desktop's clipboard while a window is open; in headless runs and tests a
    // clipboard of this process only. Text from the clipboard is outside input.
    void setClipboardText(const std::string& text);
    std::string getClipboardText() const;

    // Headless runs and tests only record (and keep the clipboard to themselves).
    void setRecordOnly(bool recordOnly) { recordOnly_ = recordOnly; }
    bool isRecordOnly() const { return recordOnly_; }

private:
    Application() = default;
    bool recordOnly_ = false;
    std::vector<std::string> opened_;
    std::string clipboard_;
};

} // namespace rl
