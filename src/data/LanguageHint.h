#pragma once

// The host's one-time language hint. The host calls setLanguage once at start with 1 when the
// device speaks Vietnamese and 0 otherwise; it is obeyed only until the first-game tutorial
// is over (isFirstOpen), so a player's own choice is never overridden.

// Applies the hint to the shared model: 1 switches to Vietnamese and stores the document
// at once; any other value switches to English without storing. Main thread only.
void setLanguage(int language);

// Thread-safe hand-over: a host thread posts the hint, the main thread applies it with
// runPendingLanguageHint() (a no-op when nothing is pending). Only the last post counts.
void postLanguageHint(int language);
void runPendingLanguageHint();

// The desktop shell's hint: 1 when the locale (LC_ALL, else LC_MESSAGES, else LANG, the first
// that is set and not empty) is Vietnamese ("vi", "vi_VN.UTF-8", ...), 0 otherwise.
int localeLanguageHint();
