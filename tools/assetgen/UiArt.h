#pragma once

#include "Canvas.h"

namespace assetgen {

// Square wood tiles with an icon: the game screens' top controls.
enum class ControlIcon { Undo, Replay, Home, Next, PuzzleGrid, Gear };
Canvas drawControl(ControlIcon icon);

// Round wood buttons with an icon (back, sound on/off, and the preloaded extras).
enum class RoundIcon { Back, SoundOn, SoundOff, Policy, MoreGames, Menu, Rate };
Canvas drawRoundButton(RoundIcon icon);

Canvas drawAvatar(bool computer);
Canvas drawThinkingRing();
Canvas drawTapHand();
Canvas drawFlag(bool vietnam, bool round);
Canvas drawBadge(const char* text);
Canvas drawRadio(bool selected);
Canvas drawCheckBox(bool ticked);
Canvas drawCheckSeal(int size, bool button);
Canvas drawSmallCheck();
Canvas drawWoodArrow(bool right);
Canvas drawFollowArrow();
Canvas drawTransparent(int width, int height);

Canvas drawMenuButton();
Canvas drawMenuFrame();
Canvas drawPopupPanel();
Canvas drawRingFrame();
Canvas drawSettingPanel();
Canvas drawPuzzleTile();
Canvas drawBambooTop();
Canvas drawCrane(bool withSun);

} // namespace assetgen
