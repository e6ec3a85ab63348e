#include "engine/Application.h"

#include "log/Log.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace rl {

namespace {

// Starts `xdg-open url` detached: the child forks the launcher and exits at once, so the
// launcher is adopted by init and never left as a zombie of ours. Only async-signal-safe
// calls run between fork and exec.
bool launchDetached(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t child = ::fork();
    if (child < 0) {
        ENGINE_LOG("Application: fork failed: %s", std::strerror(errno));
        return false;
    }
    if (child == 0) {
        pid_t launcher = ::fork();
        if (launcher == 0) {
            ::execvp(argv[0], const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::_exit(launcher < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

Application* Application::getInstance() {
    static Application instance;
    return &instance;
}

bool Application::openURL(const std::string& url) {
    if (url.empty() || url.front() == '-') {
        ENGINE_LOG("Application: refusing to open \"%s\"", url.c_str());
        return false;
    }
    opened_.push_back(url);
    ENGINE_LOG("Application: open URL %s", url.c_str());
    if (recordOnly_) {
        return true;
    }
    return launchDetached(url);
}

void Application::setClipboardText(const std::string& text) {
    clipboard_ = text;
    if (!recordOnly_ && SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
        SDL_SetClipboardText(text.c_str()) != 0) {
        ENGINE_LOG("Application: clipboard not written: %s", SDL_GetError());
    }
}

std::string Application::getClipboardText() const {
    if (recordOnly_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return clipboard_;
    }
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    SDL_free(text);
    return copy;
}

} // namespace rl
