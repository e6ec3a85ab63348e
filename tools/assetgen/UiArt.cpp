// The list of interface images, their folders and sizes; the drawing is in UiIcons.cpp and
// UiPanels.cpp.
#include "UiArt.h"

#include "Jobs.h"

namespace assetgen {

// Queues one job for each of 44 images. Nothing is drawn here: each drawing function is called
// when its job runs, and its result goes straight to the writer.
void addUiJobs(std::vector<Job>& jobs) {
    const std::string ui = "image/ui";
    // Takes draw as auto because every lambda passed in has a type of its own. Capturing by
    // reference is enough here, since add is used only while this function runs.
    auto add = [&](std::string name, auto draw) {
        // The job outlives this function, so it keeps its own copies of the folder, the name and
        // the drawing lambda; references to these locals would dangle.
        jobs.push_back([ui, name, draw](AssetWriter& out) { out.png(ui, name, draw()); });
    };
    // The names are the output files, so two entries with the same name would write to the same
    // path.
    add("undo_rect_btn.png", [] { return drawControl(ControlIcon::Undo); });
    add("replay_btn.png", [] { return drawControl(ControlIcon::Replay); });
    add("home_btn.png", [] { return drawControl(ControlIcon::Home); });
    add("next_btn.png", [] { return drawControl(ControlIcon::Next); });
    add("puzzle_select_btn.png", [] { return drawControl(ControlIcon::PuzzleGrid); });
    add("setting_btn.png", [] { return drawControl(ControlIcon::Gear); });
    add("back_btn.png", [] { return drawRoundButton(RoundIcon::Back); });
    add("sound_on.png", [] { return drawRoundButton(RoundIcon::SoundOn); });
    add("sound_off.png", [] { return drawRoundButton(RoundIcon::SoundOff); });
    add("policy_btn.png", [] { return drawRoundButton(RoundIcon::Policy); });
    add("more_game_btn.png", [] { return drawRoundButton(RoundIcon::MoreGames); });
    add("menu_btn.png", [] { return drawRoundButton(RoundIcon::Menu); });
    add("rate_btn.png", [] { return drawRoundButton(RoundIcon::Rate); });
    // One function serves both players; the flag is true for the computer.
    add("human_icon.png", [] { return drawAvatar(false); });
    add("computer_icon.png", [] { return drawAvatar(true); });
    add("player_thinking_3.png", [] { return drawThinkingRing(); });
    add("single_tap.png", [] { return drawTapHand(); });
    // The first flag chooses the country, true for vn, and the second the round version, which
    // gives four files from one function.
    add("uk_flag.png", [] { return drawFlag(false, false); });
    add("vn_flag.png", [] { return drawFlag(true, false); });
    add("uk_circle.png", [] { return drawFlag(false, true); });
    add("vn_circle.png", [] { return drawFlag(true, true); });
    add("hot_red.png", [] { return drawBadge("HOT"); });
    add("new_red.png", [] { return drawBadge("NEW"); });
    add("ok_btn_small.png", [] { return drawRadio(true); });
    add("ok_btn_empty.png", [] { return drawRadio(false); });
    add("check_box.png", [] { return drawCheckBox(true); });
    add("uncheck_box.png", [] { return drawCheckBox(false); });
    // The two seals differ in size as well as in the flag: 160 and 220.
    add("ok_btn.png", [] { return drawCheckSeal(160, false); });
    add("ok_circle_btn.png", [] { return drawCheckSeal(220, true); });
    add("single_check.png", [] { return drawSmallCheck(); });
    add("left_wood_btn.png", [] { return drawWoodArrow(false); });
    add("right_wood_btn.png", [] { return drawWoodArrow(true); });
    add("follow_arrow_btn.png", [] { return drawFollowArrow(); });
    // These two take their width and height from the call, so a new size is set here and not in
    // the drawing code.
    add("empty_btn.png", [] { return drawTransparent(64, 64); });
    add("clear_level_btn.png", [] { return drawTransparent(1360, 200); });
    add("button_frame_1.png", [] { return drawMenuButton(); });
    add("menu_frame_tall.png", [] { return drawMenuFrame(); });
    add("popup_bg_50.png", [] { return drawPopupPanel(); });
    add("new_game_frame.png", [] { return drawRingFrame(); });
    add("setting_bg.png", [] { return drawSettingPanel(); });
    add("puzzle_frame.png", [] { return drawPuzzleTile(); });
    add("top_bamboo.png", [] { return drawBambooTop(); });
    // The crane's two images come from the same function, told apart by the flag.
    add("crane_1.png", [] { return drawCrane(false); });
    add("crane_2.png", [] { return drawCrane(true); });
}

} // namespace assetgen
